# The programs whose start is measured beside dialog's (bench/startup_bench.cpp): TEMPRIX,
# whose title should be up at once, and DOCPAGE, started after the key phrases and from the
# shell. The loader is left little to do: the C++ runtime linked in, libraries the program
# does not call left out (--as-needed), and packed relative relocations, the start-up fix-ups
# of a position-independent program read from a few hundred bytes instead of thousands of
# table entries. The other two shared libraries the platform could bring are kept out by the
# platform itself: libasound is opened with dlopen when a sound device opens, and libsixel is
# linked from its archive where Debian ships one (platform/CMakeLists.txt).
include(CheckLinkerFlag)
check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" TEMPRIX_HAVE_PACKED_RELOCS)

function(temprix_fast_start target)
  # The sanitizers bring their own runtime, which wants the shared C++ library.
  if(TEMPRIX_SANITIZE OR TEMPRIX_FUZZ)
    return()
  endif()
  target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc LINKER:--as-needed)
  if(TEMPRIX_HAVE_PACKED_RELOCS)
    target_link_options(${target} PRIVATE LINKER:-z,pack-relative-relocs)
  endif()
endfunction()
