# Runs one scenario and compares its transcript with the .out file beside it.
get_filename_component(dir ${SCENARIO} DIRECTORY)
get_filename_component(name ${SCENARIO} NAME_WE)
set(expected_file ${dir}/${name}.out)
execute_process(COMMAND ${RUNNER} ${SCENARIO}
  OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT EXISTS ${expected_file})
  message(FATAL_ERROR "no transcript ${expected_file}; the run printed:\n${actual}${errors}")
endif()
file(READ ${expected_file} expected)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${name}: the runner exited ${status}: ${errors}")
endif()
if(NOT actual STREQUAL expected)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual "${actual}")
  execute_process(COMMAND diff -u ${expected_file} ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual
    OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "${name}: the transcript differs from ${name}.out:\n${difference}")
endif()
