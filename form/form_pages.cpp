#include "form/form_pages.h"

#include "core/reports/report_writer.h"

namespace temprix {

namespace {

// Where the two words of a form line stand: box number, box, then the word.
constexpr int kFirstCell = 8;
constexpr int kSecondCell = 44;
constexpr int kDefinitionIndent = 10;
constexpr size_t kLineWidth = 80;

constexpr const char* kTitle = "PERSONALITY TEMPRIX ANSWER FORM";
constexpr const char* kDefinitionsTitle = "PERSONALITY TEMPRIX WORD DEFINITIONS";

// The instructions, in the words a test taker reads on paper.
constexpr const char* kInstructions[] = {
    "How to fill in this form:",
    "  In each group below, tick the box of the word that most often applies to you.",
    "  If two words apply equally, you may tick two, but never more than two.",
    "  If no word of a group applies to you, leave the whole group blank.",
    "  The numbers beside the boxes are those of TEMPRIX's quick entry: type the",
    "  ticked numbers of each group into its boxes 1 to 4 to score the test.",
};

using Lines = std::vector<std::string>;

// A line laid out with the reports' go-to-column rule.
class LineMaker {
 public:
  LineMaker() : out_([this](std::string_view line) { done_.emplace_back(line); }) {}
  ReportWriter& operator*() { return out_; }
  ReportWriter* operator->() { return &out_; }
  // The lines made, without their line ends.
  Lines Take() {
    Lines lines;
    for (std::string& line : done_) lines.push_back(line.substr(0, line.size() - 2));
    done_.clear();
    return lines;
  }

 private:
  Lines done_;
  ReportWriter out_;
};

Lines GroupLines(const FormGroup& g) {
  LineMaker line;
  auto cell = [&](int column, int w) {
    line->Column(column).Text(std::to_string(w) + " [ ] ").Text(g.word[w]);
  };
  line->Column(g.number < 10 ? 3 : 2).Text(std::to_string(g.number) + ".");
  cell(kFirstCell, 1);
  cell(kSecondCell, 2);
  line->EndLine();
  cell(kFirstCell, 3);
  cell(kSecondCell, 4);
  line->EndLine();
  return line.Take();
}

// An entry as the definitions display shows it, wrapped at blanks to the line width.
Lines DefinitionLines(const FormGroup& g) {
  Lines lines = {(g.number < 10 ? "  " : " ") + std::to_string(g.number) + "."};
  for (int w = 1; w <= kWordsPerGroup; ++w) {
    std::string text = g.entry[w];
    for (char& c : text) {
      if (c == '*') c = ',';
    }
    std::string lead = "    " + std::to_string(w) + "   ";
    const size_t room = kLineWidth - kDefinitionIndent + 1;
    size_t at = text.find_first_not_of(' ');
    while (at != std::string::npos && at < text.size()) {
      size_t end = at + room;
      if (end >= text.size()) {
        end = text.size();
      } else {
        size_t blank = text.rfind(' ', end);
        if (blank != std::string::npos && blank > at) end = blank;
      }
      lines.push_back(lead + std::string(kDefinitionIndent - 1 - lead.size(), ' ') +
                      text.substr(at, end - at));
      lead.clear();
      at = text.find_first_not_of(' ', end);
    }
  }
  return lines;
}

// Pages filled block by block, a block never split: a page holds at most kFormPageLines
// lines with its form-feed line, and each page after the first starts with a running head.
class Pages {
 public:
  explicit Pages(std::string head) : head_(std::move(head)) {}

  void Add(const Lines& block, bool blankBefore) {
    size_t needed = block.size() + (blankBefore && !page_.empty() ? 1 : 0);
    if (!page_.empty() && page_.size() + needed + 1 > kFormPageLines) NewPage();
    if (page_.empty() && number_ > 0) {
      page_.push_back(head_ + std::string(kLineWidth - 8 - head_.size(), ' ') + "Page " +
                      std::to_string(number_ + 1));
      page_.push_back(" ");
    } else if (blankBefore && !page_.empty()) {
      page_.push_back(" ");
    }
    page_.insert(page_.end(), block.begin(), block.end());
  }
  // Starts the next block on a page of its own.
  void NewPage() {
    if (page_.empty()) return;
    for (const std::string& line : page_) text_ += line + "\r\n";
    text_ += "\f\r\n";
    page_.clear();
    ++number_;
  }
  void SetHead(std::string head) { head_ = std::move(head); }
  std::string Finish() {
    NewPage();
    return text_;
  }

 private:
  std::string head_;
  Lines page_;
  std::string text_;
  int number_ = 0;
};

Lines FirstPageHead() {
  LineMaker line;
  line->Column(25).Text(kTitle).EndLine();
  line->BlankLine();
  line->Text("Name:  " + std::string(40, '_')).Column(56).Text("Date:  " + std::string(12, '_'));
  line->EndLine();
  line->BlankLine();
  for (const char* text : kInstructions) line->Text(text).EndLine();
  return line.Take();
}

Lines Heading(const char* text, int column) {
  LineMaker line;
  line->Column(column).Text(text).EndLine();
  line->BlankLine();
  return line.Take();
}

}  // namespace

std::string FormText(const std::vector<FormGroup>& groups, bool definitions) {
  Pages pages(std::string("TEMPRIX ANSWER FORM    Name:  ") + std::string(30, '_'));
  pages.Add(FirstPageHead(), false);
  for (const FormGroup& g : groups) {
    Lines block = GroupLines(g);
    bool heading = g.number == 1 || g.number == 21;
    if (heading) {
      // The heading stays with the first group under it.
      Lines headed = Heading(g.number == 1 ? "STRENGTHS" : "WEAKNESSES", 35);
      headed.insert(headed.end(), block.begin(), block.end());
      block = std::move(headed);
    }
    pages.Add(block, true);
  }
  if (definitions) {
    pages.NewPage();
    pages.SetHead("TEMPRIX WORD DEFINITIONS");
    Lines title = Heading(kDefinitionsTitle, 23);
    bool first = true;
    for (const FormGroup& g : groups) {
      Lines block = DefinitionLines(g);
      if (first) block.insert(block.begin(), title.begin(), title.end());
      pages.Add(block, !first);
      first = false;
    }
  }
  return pages.Finish();
}

}  // namespace temprix
