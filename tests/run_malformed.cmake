# A script whose third line is malformed: nothing runs, the status is 2, one line on stderr.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/malformed.scn "dump\n# fine\ntap-cell 3 9\ndump\n")
execute_process(COMMAND ${RUNNER} ${CMAKE_CURRENT_BINARY_DIR}/malformed.scn
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "status ${status}, not 2")
endif()
if(NOT err STREQUAL "pegleap-scenario: line 3: row 9 is outside 0 to 6\n")
  message(FATAL_ERROR "stderr was: ${err}")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "something ran before the script was refused: ${out}")
endif()
