#pragma once
#include <string_view>

#include "platform/print_devices.h"

namespace temprix {

// What the reports of a test are called on a print queue and in a PDF folder: the test
// file's base name, else the taker's name, else "TEMPRIX".
ReportJob SheetJob(std::string_view fileBaseName, std::string_view takerName);
// The chart of one temperament, by its code letter.
ReportJob ChartJob(std::string_view fileBaseName, std::string_view takerName, char code);
// The blank test form.
ReportJob FormJob();

}  // namespace temprix
