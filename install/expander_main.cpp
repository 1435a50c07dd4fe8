// 12M: expands the packed files of the distribution disks in place ("12M C:\TEMPRIX\*.*/E").
#include <iostream>
#include <string>
#include <vector>

#include "install/expander.h"
#include "platform/dos_files.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  temprix::DosFiles files;
  return temprix::RunExpander(args, files, std::cout);
}
