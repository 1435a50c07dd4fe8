// mkdisks: makes the distribution disks from the ready program directory.
//   mkdisks PACKAGE_DIR DISKS_DIR [--capacity=BYTES]
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "install/disk_maker.h"
#include "platform/host_error.h"
#include "platform/program_options.h"

namespace {

// Returns 2 so that main can leave with it directly; a HostError while making the disks gives 1
// instead.
int Usage() {
  std::cerr << "usage: mkdisks PACKAGE_DIR DISKS_DIR [--capacity=BYTES]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  static constexpr temprix::OptionSpec kOptions[] = {{"capacity", 0, true}};
  temprix::ParsedOptions parsed =
      temprix::ParseOptions(kOptions, temprix::OptionPlacement::Anywhere,
                            std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.Refused()) {
    std::cerr << "mkdisks: " << parsed.refusal << "\n";
    return Usage();
  }
  std::uint64_t capacity = temprix::kHighDensityDiskBytes;
  for (const temprix::GivenOption& option : parsed.given) {
    const std::string& value = option.value;
    // The whole value has to be one decimal number of at least 4096. With 1440k parsing stops at
    // the k, so end falls short of the value's end; an empty value or one too big for 64 bits sets
    // err. A repeated option overwrites the earlier capacity.
    auto [end, err] = std::from_chars(value.data(), value.data() + value.size(), capacity);
    if (err != std::errc() || end != value.data() + value.size() || capacity < 4096) {
      return Usage();
    }
  }
  const std::vector<std::string>& folders = parsed.operands;
  if (folders.size() != 2) return Usage();

  try {
    std::vector<std::string> warnings;
    // Warnings are collected here but printed once the disks are written, so after a HostError
    // only its own message appears.
    auto disks = temprix::LayoutDisks(temprix::CollectPackage(folders[0]), capacity, warnings);
    temprix::WriteDisks(disks, folders[1]);
    for (const std::string& w : warnings) std::cerr << "mkdisks: warning: " << w << "\n";
    for (std::size_t i = 0; i < disks.size(); ++i) {
      // Folders count from 1: the disk at index 0 is shown as disk1.
      std::cout << folders[1] << "/disk" << i + 1 << ":";
      for (const auto& file : disks[i]) std::cout << " " << file.name;
      std::cout << "\n";
    }
  } catch (const temprix::HostError& e) {
    std::cerr << "mkdisks: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
