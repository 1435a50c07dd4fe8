# A file compressed as Debian keeps man pages and changelogs: no name or time stamp inside,
# so the same input always gives the same bytes.
execute_process(COMMAND ${GZIP} -n -9 -c ${SOURCE} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${SOURCE}")
endif()
