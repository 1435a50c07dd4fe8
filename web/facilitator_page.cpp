/*
 * Serves the facilitator's pages under /facilitator over libwebsockets: the table of tests, the
 * downloads, and the deletion of one test. Each connection has an Exchange in exchanges_, filled
 * by OnRequest and, for a form, by the body events. Answered then builds the whole reply through
 * Get or Post, Send writes the headers, and OnWritable sends the body in pieces and drops the
 * Exchange. Takes must be asked before OnEvent, since it tells which events belong here. The tests
 * are read from disk again for each request that needs them.
 */
#include "web/facilitator_page.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <system_error>

#include "core/document/html_text.h"
#include "core/files/test_file.h"
#include "core/group/exported_test.h"
#include "core/group/test_date.h"
#include "core/pages/group_overview.h"
#include "core/pages/page_drawing.h"
#include "core/pages/profile_document.h"
#include "web/access_token.h"
#include "web/facilitator_access.h"
#include "web/facilitator_folders.h"
#include "web/request_headers.h"

namespace temprix::web {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBase = "/facilitator";
// Bounds a form twice: by its declared length in OnRequest and by the bytes that really arrive in
// OnEvent.
constexpr size_t kMostFormBytes = 4096;
constexpr size_t kChunk = 16 * 1024;

// Text is made valid UTF-8 before it is escaped. Names, dates and file names come from files
// takers made, so they must pass through here before they enter the markup.
std::string E(std::string_view text) {
  return HtmlEscaped(ValidUtf8(text));
}

// A raw string, so the backslashes in \2191 and \2193 reach the browser, which reads them as the
// up and down arrows of the sorted column.
constexpr const char* kStyle = R"(*{box-sizing:border-box}
body{font-family:'DejaVu Sans',Verdana,sans-serif;color:#1a1a1f;background:#fff;margin:0;line-height:1.45}
header,main{padding:0 1rem;max-width:72rem;margin:0 auto}
h1{font-size:1.5rem;margin:1rem 0 .5rem}h2{font-size:1.2rem;margin:1.5rem 0 .5rem}
a{color:#0000aa}a:focus,button:focus,.scroll:focus{outline:3px solid #b35900;outline-offset:2px}
.caution{border-left:4px solid #0000aa;padding:.4em .8em;background:#f2f2f7}
.scroll{overflow-x:auto;max-width:100%;position:relative}
table{border-collapse:collapse;margin:.5rem 0}caption{text-align:left;padding:.2em 0;color:#4a4a52}
th,td{padding:.3em .5em;text-align:left;vertical-align:top;border-bottom:1px solid #c0c0c6}
.n{text-align:right}th[scope=row]{font-weight:normal}
th button{font:inherit;font-weight:bold;color:#0000aa;background:none;border:0;padding:0;cursor:pointer;text-decoration:underline}
th[aria-sort=ascending] button::after{content:" \2191"}th[aria-sort=descending] button::after{content:" \2193"}
.sr{position:absolute;width:1px;height:1px;overflow:hidden;clip:rect(0 0 0 0);white-space:nowrap}
.actions a{display:inline-block;margin:0 .6em .2em 0}
.date{white-space:nowrap}
.danger{font:inherit;padding:.4em 1em;color:#fff;background:#a00000;border:2px solid #600000;border-radius:3px;cursor:pointer}
)";

// Sorting by a column: its heading's button; numbers and dates sort by the cells' values.
constexpr const char* kScript = R"('use strict';
document.querySelectorAll('table.sortable').forEach((table) => {
  const heads = Array.from(table.tHead.rows[0].cells);
  heads.forEach((th, column) => {
    const button = th.querySelector('button');
    if (!button) return;
    button.addEventListener('click', () => {
      const ascending = th.getAttribute('aria-sort') !== 'ascending';
      heads.forEach((h) => h.removeAttribute('aria-sort'));
      th.setAttribute('aria-sort', ascending ? 'ascending' : 'descending');
      const numeric = button.dataset.sort === 'number';
      const key = (row) => {
        const cell = row.cells[column];
        const v = cell.dataset.value !== undefined ? cell.dataset.value : cell.textContent.trim();
        return numeric ? Number(v) : v.toLocaleLowerCase();
      };
      const body = table.tBodies[0];
      const rows = Array.from(body.rows);
      rows.sort((a, b) => {
        const x = key(a), y = key(b);
        const c = numeric ? x - y : x.localeCompare(y);
        return ascending ? c : -c;
      });
      rows.forEach((r) => body.appendChild(r));
    });
  });
});
)";

// Style and script are linked, not written inline, because the content security policy set in Send
// allows only the site's own files. The main element opened here is closed by kPageFoot, so each
// page must end with that.
std::string PageHead(std::string_view title) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         E(title) +
         " - TEMPRIX facilitator</title>\n<link rel=\"stylesheet\" "
         "href=\"/facilitator/page.css\">\n"
         "<script src=\"/facilitator/page.js\" defer></script>\n</head>\n<body>\n<header><h1>" +
         E(title) + "</h1></header>\n<main>\n";
}
constexpr const char* kPageFoot = "</main>\n</body>\n</html>\n";

std::string BackLink() {
  return "<p><a href=\"/facilitator\">Back to the group's tests</a></p>\n";
}

// Both arguments are escaped, so pass plain text: markup in them would show as characters.
std::string Message(std::string_view title, std::string_view text) {
  return PageHead(title) + "<p>" + E(text) + "</p>\n" + BackLink() + kPageFoot;
}

// A file name for a download, from the test's own file name: letters, digits, - and _.
std::string DownloadName(std::string_view prefix, std::string_view file, std::string_view ext) {
  // Without a dot rfind gives npos and substr keeps the whole name. "ANN B.TST" becomes "ANN_B"
  // and a name such as ".TST" leaves nothing, which turns into "test". Quotes and line ends become
  // underscores too, so the result can stand between quotes in the content-disposition header.
  std::string stem(file.substr(0, file.rfind('.')));
  std::string safe;
  for (char c : stem) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '_';
    safe += ok ? c : '_';
  }
  return std::string(prefix) + (safe.empty() ? "test" : safe) + "." + std::string(ext);
}

// The number the Status column sorts by: a complete test counts as kGroups + 1, so it comes after
// every unfinished one, even one that stands at the last group.
std::string StatusValue(const GroupMember& m) {
  return m.complete ? std::to_string(kGroups + 1) : std::to_string(m.group);
}

std::string TestsTable(const FacilitatorView& view) {
  if (view.saved.empty()) return "<p>No test has been saved yet.</p>\n";
  // These headings pair by position with the cells written from m.total[1] up to
  // m.total[kTemperaments], so their order and number must match that array.
  static constexpr const char* kTotals[] = {"Sanguine", "Choleric", "Melancholy", "Phlegmatic"};
  std::string h =
      "<p>One row a taker. Choose a column's heading to sort by it; on a narrow screen the "
      "table scrolls sideways.</p>\n"
      "<div class=\"scroll\" role=\"region\" aria-labelledby=\"saved\" tabindex=\"0\">\n"
      "<table class=\"sortable\" id=\"tests\">\n<caption class=\"sr\">Every saved test, one "
      "row a taker</caption>\n<thead><tr>"
      "<th scope=\"col\" aria-sort=\"ascending\"><button type=\"button\">Name</button></th>"
      "<th scope=\"col\"><button type=\"button\">Date</button></th>";
  for (const char* t : kTotals) {
    h +=
        std::string("<th scope=\"col\" class=\"n\"><button type=\"button\" data-sort=\"number\">") +
        t + "</button></th>";
  }
  h += "<th scope=\"col\"><button type=\"button\">Major</button></th>"
       "<th scope=\"col\"><button type=\"button\" data-sort=\"number\">Status</button></th>"
       "<th scope=\"col\">Profile and deletion</th></tr></thead>\n<tbody>\n";
  // The rows keep the order of view.saved, by name, which is why the Name heading already carries
  // aria-sort="ascending" before any click.
  for (const SavedTest& t : view.saved) {
    const GroupMember& m = t.member;
    std::string name = m.name.empty() ? "(no name)" : m.name;
    // The identifier is hexadecimal and needs no escaping. The date cell carries the ISO form in
    // data-value, since the script compares dates as text and only year-first text sorts by time;
    // a date that cannot be converted is compared as written.
    h += "<tr data-test=\"" + t.id + "\"><th scope=\"row\">" + E(name) +
         "</th><td class=\"date\" data-value=\"" + E(IsoDate(m.date).value_or(m.date)) + "\">" +
         E(m.date) + "</td>";
    for (int k = 1; k <= kTemperaments; ++k) {
      h += "<td class=\"n\">" + std::to_string(m.total[k]) + "</td>";
    }
    h += "<td>" + E(m.tied ? "tie: " + m.major : m.major) + "</td><td data-value=\"" +
         StatusValue(m) + "\">" + E(MemberStatus(m)) + "</td><td class=\"actions\">";
    // Hidden from view but read aloud, so that the links of different rows can be told apart:
    // "Profile of Ann (PDF)" where the eye sees "Profile (PDF)".
    std::string whose = "<span class=\"sr\"> of " + E(name) + "</span>";
    // Only complete tests get profile links, as Get answers a conflict for the profile of any
    // other.
    if (m.complete) {
      h += "<a href=\"/facilitator/profile/" + t.id + ".pdf\">Profile" + whose + " (PDF)</a>";
      h += "<a href=\"/facilitator/profile/" + t.id + ".html\">Profile" + whose + " (HTML)</a>";
    }
    h += "<a href=\"/facilitator/delete/" + t.id + "\">Delete" + whose + "</a></td></tr>\n";
  }
  return h + "</tbody>\n</table>\n</div>\n";
}

std::string InProgress(const FacilitatorView& view) {
  std::string h = "<h2>Work in progress</h2>\n";
  if (view.inProgress.empty()) {
    return h + "<p>No test is being taken or was left unfinished without Exit.</p>\n";
  }
  h += "<p>Takers still at their test, or who left it without Exit, as their recovery files "
       "show.</p>\n<ul>\n";
  // The name can hold any characters a taker typed, so it is escaped; the group was already
  // brought into range when the recovery file was read.
  for (const TestInProgress& t : view.inProgress) {
    h += "<li>" + E(t.name) + ": in progress, group " + std::to_string(t.group) + "</li>\n";
  }
  return h + "</ul>\n";
}

std::string Composition(const GroupOverview& g) {
  std::string h = "<h2 id=\"composition\">The group's composition</h2>\n";
  if (g.complete == 0) return h + "<p>No complete test yet.</p>\n";
  h += "<table class=\"chart\">\n<caption>The " + std::to_string(g.complete) +
       " complete tests by their major temperament</caption>\n<thead><tr><th scope=\"col\">"
       "Major temperament</th><th scope=\"col\" class=\"n\">Tests</th><th scope=\"col\">Chart"
       "</th></tr></thead>\n<tbody>\n";
  // Starting at 1 keeps the division below from dividing by zero when every count is 0.
  int most = 1;
  for (int t = 1; t <= kTemperaments; ++t) most = std::max(most, g.majors[t]);
  most = std::max(most, g.ties);
  auto row = [&](const std::string& label, int count) {
    // The longest bar fills the 160 units of the viewBox and the others are in proportion, rounded
    // down: with most = 4, a count of 3 gives 3 * 160 / 4 = 120. The drawing is shown 80 pixels
    // wide, so a unit is half a pixel.
    int width = count * 160 / most;
    h += "<tr><th scope=\"row\">" + E(label) + "</th><td class=\"n\">" + std::to_string(count) +
         "</td><td><svg width=\"80\" height=\"14\" viewBox=\"0 0 160 14\" "
         "preserveAspectRatio=\"none\" role=\"img\" "
         "aria-label=\"" +
         std::to_string(count) + " of " + std::to_string(g.complete) + "\"><rect width=\"" +
         std::to_string(width) + "\" height=\"14\" fill=\"" + CssColor(kStrengthColor) +
         "\"/></svg></td></tr>\n";
  };
  for (int t = 1; t <= kTemperaments; ++t) row(TemperamentTitle(kTemperamentCode[t]), g.majors[t]);
  // Ties have a row of their own and were counted into most above, so their bar cannot run past
  // the chart's edge.
  row("Tie for first", g.ties);
  return h + "</tbody>\n</table>\n";
}

// The pointer leads into view.saved, so the view must outlive it and stay unchanged; the callers
// keep the view in a local variable for that reason.
const SavedTest* Find(const FacilitatorView& view, std::string_view id) {
  for (const SavedTest& t : view.saved) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

// The identifier in "/facilitator/WHAT/ID.EXT" (EXT empty for none).
std::optional<std::string> IdIn(std::string_view path, std::string_view what,
                                std::string_view ext) {
  // For "profile" and "pdf" the path must be "/facilitator/profile/", 32 lower-case hex digits,
  // then ".pdf". With an empty ext the digits must end the path, so "delete/ID.pdf" gives nothing.
  std::string prefix = std::string(kBase) + "/" + std::string(what) + "/";
  if (!path.starts_with(prefix)) return std::nullopt;
  std::string_view rest = path.substr(prefix.size());
  if (!ext.empty()) {
    std::string dotted = "." + std::string(ext);
    if (!rest.ends_with(dotted)) return std::nullopt;
    rest.remove_suffix(dotted.size());
  }
  // Text from the address goes no further than this check and the comparison in Find. It never
  // becomes part of a file path; that comes from the folder listing.
  if (!ValidTestIdentifier(rest)) return std::nullopt;
  return std::string(rest);
}

}  // namespace

// formToken_ is computed from setup_, so setup_ must be declared before it in the class, as
// members are initialised in order of declaration. A4 only fills paper_ until the body has looked
// for PAPERSIZE.
FacilitatorPage::FacilitatorPage(Setup setup)
    : setup_(std::move(setup)), paper_(kA4), formToken_(FacilitatorFormToken(setup_.token)) {
  std::optional<std::string> papersize;
  if (setup_.environment) {
    for (const std::string& e : *setup_.environment) {
      // 10 is the length of "PAPERSIZE=". If the variable occurs more than once, the last one
      // counts.
      if (e.starts_with("PAPERSIZE=")) papersize = e.substr(10);
    }
  }
  // Called even when the variable is absent; SystemPaper then gets an empty optional and decides
  // by itself.
  paper_ = SystemPaper(papersize);
}

// A new request is recognised by its path, later events by the connection's entry in exchanges_.
// The slash in the test keeps a path such as "/facilitators" out. Once the entry is erased, a
// reused connection is judged afresh by its next path.
bool FacilitatorPage::Takes(lws* wsi, lws_callback_reasons reason, const void* in) const {
  if (reason == LWS_CALLBACK_HTTP) {
    std::string_view path = in ? static_cast<const char*>(in) : "";
    return path == kBase || path.starts_with(std::string(kBase) + "/");
  }
  return exchanges_.contains(wsi);
}

// Reads all the folders on every call, so a test saved or deleted since the last request shows up
// at once, at the cost of a full read each time.
FacilitatorView FacilitatorPage::View() const {
  return ReadFacilitatorView(setup_.root, setup_.privateData, setup_.token);
}

int FacilitatorPage::OnEvent(lws* wsi, lws_callback_reasons reason, void* in, size_t len) {
  switch (reason) {
    case LWS_CALLBACK_HTTP:
      return OnRequest(wsi, static_cast<const char*>(in));
    case LWS_CALLBACK_HTTP_BODY: {
      Exchange& x = exchanges_[wsi];
      // Counts the bytes received so far, whatever length was declared. Returning -1 makes
      // libwebsockets close the connection.
      if (x.body.size() + len > kMostFormBytes) return -1;
      x.body.append(static_cast<const char*>(in), len);
      return 0;
    }
    case LWS_CALLBACK_HTTP_BODY_COMPLETION: {
      Exchange& x = exchanges_[wsi];
      // A form declared empty was answered in OnRequest already; a second answer would break the
      // order of replies on the connection.
      if (x.answered) return 0;
      return Send(wsi, x, Answered(x));
    }
    case LWS_CALLBACK_HTTP_WRITEABLE:
      return OnWritable(wsi);
    case LWS_CALLBACK_CLOSED_HTTP:
      // Covers connections that end early, among them those closed by a -1 from here; an answer
      // sent in full has removed its own entry.
      exchanges_.erase(wsi);
      return 0;
    default:
      return lws_callback_http_dummy(wsi, reason, nullptr, in, len);
  }
}

int FacilitatorPage::OnRequest(lws* wsi, const char* path) {
  Exchange& x = exchanges_[wsi];
  // A connection kept open can bring several requests, so whatever an earlier one left is cleared
  // before anything is filled in.
  x = Exchange{};
  x.path = path ? path : "";
  // libwebsockets stores a POST request's address under a token of its own, so a length above 0
  // there marks the method.
  x.post = lws_hdr_total_length(wsi, WSI_TOKEN_POST_URI) > 0;
  std::optional<std::string> fromQuery = QueryValue(Query(wsi), "token");
  std::optional<std::string> fromCookie =
      CookieValue(Header(wsi, WSI_TOKEN_HTTP_COOKIE), FacilitatorCookieName(setup_.port));
  // Kept apart from authorised because only a token that came in the address makes the answer set
  // the cookie; a request that already has the cookie needs no new one.
  x.tokenInQuery = fromQuery && TokensEqual(setup_.token, *fromQuery);
  x.authorised = x.tokenInQuery || (fromCookie && TokensEqual(setup_.token, *fromCookie));
  x.hostAllowed = !setup_.hostAllowed || setup_.hostAllowed(wsi);
  if (x.post) {
    // The answer waits for the form, whatever it is: it is read whole before anything is
    // sent back, so the connection stays in step for the next request.
    std::string length = Header(wsi, WSI_TOKEN_HTTP_CONTENT_LENGTH);
    // With no body to wait for, the answer goes out now. Post then finds no form token and
    // refuses, so nothing is deleted.
    if (length.empty() || length == "0") return Send(wsi, x, Answered(x));
    // The tests run in this order so that stoul sees one to four digits only and can neither throw
    // nor overflow. A length of 4096 passes, 4097 closes the connection.
    if (length.size() > 4 || length.find_first_not_of("0123456789") != std::string::npos ||
        std::stoul(length) > kMostFormBytes) {
      return -1;  // no form of this page is that long
    }
    return 0;
  }
  // A GET is refused here before any folder is read. For a form the same check is the first step
  // of Post, once the body has come in.
  if (std::optional<Answer> refusal = Refusal(x)) return Send(wsi, x, std::move(*refusal));
  return Send(wsi, x, Answered(x));
}

// Runs Get or Post and turns any standard exception they let out into an error page, so it does
// not pass through the library's C callback.
FacilitatorPage::Answer FacilitatorPage::Answered(const Exchange& x) const {
  // A file that cannot be read or a document that cannot be made is told to the
  // facilitator; the server goes on.
  try {
    return x.post ? Post(x) : Get(x);
  } catch (const std::exception& e) {
    return {HTTP_STATUS_INTERNAL_SERVER_ERROR,
            "text/html; charset=utf-8",
            Message("Not made", std::string("It could not be made: ") + e.what()),
            {},
            x.tokenInQuery};
  }
}

// Gives the answer for a request that may not go on, or nothing when it may. The host is checked
// before the token, so a request to a wrong address is told so even if its token is right. Neither
// refusal sets the cookie.
std::optional<FacilitatorPage::Answer> FacilitatorPage::Refusal(const Exchange& x) const {
  if (!x.hostAllowed) {
    return Answer{HTTP_STATUS_FORBIDDEN,
                  "text/html; charset=utf-8",
                  Message("Refused", "This address is not one this server answers to."),
                  {},
                  false};
  }
  if (!x.authorised) {
    return Answer{HTTP_STATUS_FORBIDDEN,
                  "text/html; charset=utf-8",
                  Message("The facilitator's link is needed",
                          "This page opens with the facilitator's link, as temprix-web "
                          "printed it at start."),
                  {},
                  false};
  }
  return std::nullopt;
}

// Answers a request that has passed Refusal, trying the paths one after another; what matches none
// ends in the "Not found" page. Branches that set no status or no type rely on the defaults of
// Answer.
FacilitatorPage::Answer FacilitatorPage::Get(const Exchange& x) const {
  const std::string& path = x.path;
  Answer a;
  a.setCookie = x.tokenInQuery;
  // The style and the script are answered before View is called, so loading them does not read the
  // takers' folders again.
  if (path == "/facilitator/page.css") {
    a.type = "text/css; charset=utf-8";
    a.body = kStyle;
    return a;
  }
  if (path == "/facilitator/page.js") {
    a.type = "text/javascript; charset=utf-8";
    a.body = kScript;
    return a;
  }
  FacilitatorView view = View();
  if (path == kBase || path == "/facilitator/") {
    a.body = PageHead("The group's tests");
    a.body += "<p class=\"caution\">" + E(kGroupCaution) + "</p>\n";
    a.body += "<h2 id=\"saved\">Saved tests</h2>\n<p>" + std::to_string(view.saved.size()) +
              (view.saved.size() == 1 ? " saved test, " : " saved tests, ") +
              std::to_string(view.group.complete) + " complete.</p>\n";
    a.body += TestsTable(view) + InProgress(view) + Composition(view.group);
    a.body +=
        "<h2>Downloads</h2>\n<ul>\n<li><a href=\"/facilitator/group.pdf\">The group document "
        "(PDF)</a></li>\n<li><a href=\"/facilitator/group.csv\">The group's table (CSV)</a>"
        "</li>\n</ul>\n<p>Each complete taker's profile is in their row of the table.</p>\n";
    a.body += kPageFoot;
    return a;
  }
  if (path == "/facilitator/group.pdf" || path == "/facilitator/group.csv") {
    bool pdf = path.ends_with(".pdf");
    a.type = pdf ? "application/pdf" : "text/csv; charset=utf-8";
    a.download = pdf ? "group.pdf" : "group.csv";
    // The document is gathered whole in the body before anything is sent, because Send announces
    // its length in the headers. An error halfway can thus still become an error page.
    WriteGroupOverview(view.group, pdf ? DocumentFormat::Pdf : DocumentFormat::Csv, paper_,
                       [&](std::string_view bytes) { a.body.append(bytes); });
    return a;
  }
  // At most one ending fits the path. The break for an unknown identifier leads on to "Not found",
  // since the path cannot match "delete" either.
  for (std::string_view ext : {"pdf", "html"}) {
    if (std::optional<std::string> id = IdIn(path, "profile", ext)) {
      const SavedTest* t = Find(view, *id);
      if (!t) break;
      TestRecord record;
      // The view holds only the overview data of a test, so the full record is read from its file
      // here, by the path found in the listing.
      ReadTestFile(t->path, record);
      bool pdf = ext == "pdf";
      std::string body;
      // A false result means that no profile can be made of this test, which happens when the
      // address is typed for an incomplete one. Output goes to a local body, so any part already
      // written is dropped with it.
      if (!WriteProfile(record, ReadProfileWords(setup_.root),
                        pdf ? DocumentFormat::Pdf : DocumentFormat::Html, paper_,
                        [&](std::string_view bytes) { body.append(bytes); })) {
        return {HTTP_STATUS_CONFLICT,
                "text/html; charset=utf-8",
                Message("No profile", "A profile is made of a complete test only."),
                {},
                a.setCookie};
      }
      a.type = pdf ? "application/pdf" : "text/html; charset=utf-8";
      a.download = DownloadName("profile-", t->member.file, ext);
      a.body = std::move(body);
      return a;
    }
  }
  // A GET only shows the question and changes nothing on disk, so following or preloading the link
  // deletes no test. The file goes when the form below is posted.
  if (std::optional<std::string> id = IdIn(path, "delete", "")) {
    if (const SavedTest* t = Find(view, *id)) {
      a.body = PageHead("Delete a test?");
      a.body += "<p>This removes the saved test of <strong>" + E(t->member.name) +
                "</strong>, the file <strong>" + E(t->member.file) +
                "</strong>, and nothing else. It cannot be undone from here.</p>\n";
      // The hidden field carries the value that Post compares with formToken_; without it the form
      // would be refused.
      a.body += "<form method=\"post\" action=\"/facilitator/delete/" + t->id +
                "\">\n<input type=\"hidden\" name=\"form\" value=\"" + formToken_ +
                "\">\n<button type=\"submit\" class=\"danger\">Delete this test</button>\n"
                "</form>\n<p><a href=\"/facilitator\">Keep it and go back</a></p>\n";
      a.body += kPageFoot;
      return a;
    }
  }
  return {HTTP_STATUS_NOT_FOUND,
          "text/html; charset=utf-8",
          Message("Not found", "There is no such test (it may have been deleted)."),
          {},
          a.setCookie};
}

// Deletes one test. The checks come in a fixed order, each ending the request: host and token, the
// form's own token, then the identifier. The file is touched only after all of them. No answer
// from here sets the cookie.
FacilitatorPage::Answer FacilitatorPage::Post(const Exchange& x) const {
  if (std::optional<Answer> refusal = Refusal(x)) return std::move(*refusal);
  std::optional<std::string> form = FormValue(x.body, "form");
  // The cookie alone is not enough to delete: the browser adds it by itself, whereas this value
  // has to be read from the question page.
  if (!form || !TokensEqual(formToken_, *form)) {
    return {
        HTTP_STATUS_FORBIDDEN,
        "text/html; charset=utf-8",
        Message("Not accepted", "The form did not come from this page, so nothing was changed."),
        {},
        false};
  }
  std::optional<std::string> id = IdIn(x.path, "delete", "");
  // The folders are read again, as the test may have gone since the question was shown. The view
  // must live to the end of the function because t points into it and its names are used in the
  // last message.
  const FacilitatorView view = View();
  const SavedTest* t = id ? Find(view, *id) : nullptr;
  if (!t) {
    return {HTTP_STATUS_NOT_FOUND,
            "text/html; charset=utf-8",
            Message("Not found", "There is no such test (it may have been deleted already)."),
            {},
            false};
  }
  std::error_code ec;
  // remove returns false without an error when the file is already gone, and that is treated as a
  // failure as well, so success is reported only for a file this request removed.
  if (!fs::remove(t->path, ec) || ec) {
    return {HTTP_STATUS_INTERNAL_SERVER_ERROR,
            "text/html; charset=utf-8",
            Message("Not deleted",
                    "The file " + t->member.file + " could not be removed: " + ec.message() + "."),
            {},
            false};
  }
  std::string body = PageHead("Test deleted");
  body += "<p>Removed the saved test of <strong>" + E(t->member.name) +
          "</strong>, the file <strong>" + E(t->member.file) +
          "</strong>. Nothing else was changed.</p>\n" + BackLink() + kPageFoot;
  return {HTTP_STATUS_OK, "text/html; charset=utf-8", std::move(body), {}, false};
}

// Writes the headers now and leaves the body in x.pending for OnWritable. It returns -1, which
// closes the connection, when the headers do not fit or cannot be written.
int FacilitatorPage::Send(lws* wsi, Exchange& x, Answer answer) {
  // Set before anything is written: OnWritable ignores the exchange until then, and a later body
  // completion event will not answer twice.
  x.answered = true;
  // The library needs LWS_PRE free bytes in front of the data it sends, so the headers start after
  // them and have 2048 bytes to share.
  unsigned char buffer[LWS_PRE + 2048];
  unsigned char* start = buffer + LWS_PRE;
  unsigned char* p = start;
  unsigned char* end = buffer + sizeof buffer;
  // Appends one header at p and moves p on. The name is given with its colon, as the library
  // expects. False means the buffer is full, and the chains of && below then stop adding.
  auto add = [&](const char* name, const std::string& value) {
    return lws_add_http_header_by_name(wsi, reinterpret_cast<const unsigned char*>(name),
                                       reinterpret_cast<const unsigned char*>(value.data()),
                                       static_cast<int>(value.size()), &p, end) == 0;
  };
  bool ok = lws_add_http_common_headers(wsi, answer.status, answer.type.c_str(), answer.body.size(),
                                        &p, end) == 0 &&
            add("cache-control:", "no-store") && add("x-content-type-options:", "nosniff") &&
            add("referrer-policy:", "no-referrer");
  // An empty download name marks a page to be shown. Its policy allows the site's own style,
  // script and form and nothing from elsewhere; adding an inline script or an outside image to a
  // page means changing it here.
  if (ok && answer.download.empty()) {
    ok = add("content-security-policy:",
             "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; "
             "form-action 'self'; frame-ancestors 'none'; base-uri 'none'");
  } else if (ok) {
    // Downloads get a stricter policy with no scripts and a sandbox, while inline styles and data:
    // images stay allowed. The name can stand between plain quotes because it is either fixed or
    // made by DownloadName.
    ok = add("content-disposition:", "attachment; filename=\"" + answer.download + "\"") &&
         add("content-security-policy:",
             "default-src 'none'; style-src 'unsafe-inline'; img-src data:; sandbox");
  }
  // The cookie carries the token to the page's own links, forms and downloads; only this
  // site's pages send it along (SameSite), and no script reads it.
  if (ok && answer.setCookie) {
    // The name includes the port, since cookies are shared by all ports of a host, and the path
    // keeps the cookie away from requests outside /facilitator.
    ok = add("set-cookie:", FacilitatorCookieName(setup_.port) + "=" + setup_.token +
                                "; Path=/facilitator; HttpOnly; SameSite=Strict");
  }
  if (!ok || lws_finalize_write_http_header(wsi, start, &p, end) != 0) return -1;
  // The body is stored before the writable event is asked for, as OnWritable takes it from there.
  x.pending = std::move(answer.body);
  lws_callback_on_writable(wsi);
  return 0;
}

// Sends one piece for each writable event, so a long document does not hold up other connections.
// A body of 40000 bytes goes out as 16384, 16384 and 7232.
int FacilitatorPage::OnWritable(lws* wsi) {
  auto it = exchanges_.find(wsi);
  if (it == exchanges_.end() || !it->second.answered) return 0;
  Exchange& x = it->second;
  size_t n = std::min(x.pending.size(), kChunk);
  // True for an empty body and for one of exactly kChunk bytes too, so the final flag goes out
  // with the last data and no empty piece has to follow.
  bool last = n == x.pending.size();
  std::vector<unsigned char> buffer(LWS_PRE + n);
  std::memcpy(buffer.data() + LWS_PRE, x.pending.data(), n);
  // Fewer bytes taken than offered counts as failure and closes the connection, because the length
  // already announced could no longer be met.
  if (lws_write(wsi, buffer.data() + LWS_PRE, n, last ? LWS_WRITE_HTTP_FINAL : LWS_WRITE_HTTP) <
      static_cast<int>(n)) {
    return -1;
  }
  x.pending.erase(0, n);
  if (!last) {
    // Each request brings a single writable event, so it must be repeated while something is left;
    // otherwise the rest would never be sent.
    lws_callback_on_writable(wsi);
    return 0;
  }
  // Erased before the library is told that the exchange is over, so the next request on this
  // connection starts without an entry. Neither x nor it may be used after this. A nonzero result
  // from the library means the connection has to be closed.
  exchanges_.erase(it);
  return lws_http_transaction_completed(wsi) ? -1 : 0;
}

}  // namespace temprix::web
