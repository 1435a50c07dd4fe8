#pragma once
#include <string>

#include "core/test/test_record.h"

namespace temprix {

class DosFiles;

// Which reports, as the print menu's choices make them: the score sheet ("F"), the chart
// ("P"), and with allProfiles every next highest temperament's chart too ("Y" each time).
struct ReportChoice {
  bool sheet = true;
  bool chart = true;
  bool allProfiles = false;
};

// What the print menu answers for a test that is not complete.
inline constexpr const char* kNotCompleteMessage = "YOU MUST COMPLETE THE TEST PRIOR TO PRINTING!";

// The code-page-437 bytes printing those reports of a complete test to a FILE port writes,
// form feeds included, read from the data files (PTL.DAT, the key-phrase files) as the
// print menu reads them. Throws HostError when one is missing or short.
std::string ReportText(const TestRecord& test, const DosFiles& files, const ReportChoice& choice);

}  // namespace temprix
