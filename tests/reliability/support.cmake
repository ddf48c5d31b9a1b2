# The input streams and rule checks, one copy shared by the property test and the fuzzer.
if(NOT TARGET pegleap_reliability_support)
  set(reliability_dir ${CMAKE_CURRENT_LIST_DIR})
  add_library(pegleap_reliability_support STATIC
    ${reliability_dir}/best_file.cpp
    ${reliability_dir}/board_checks.cpp
    ${reliability_dir}/board_view.cpp
    ${reliability_dir}/delivery.cpp
    ${reliability_dir}/event_source.cpp
    ${reliability_dir}/game_under_test.cpp
    ${reliability_dir}/invariant_checker.cpp
    ${reliability_dir}/stream.cpp
  )
  target_include_directories(pegleap_reliability_support PUBLIC ${reliability_dir})
  target_link_libraries(pegleap_reliability_support PUBLIC pegleap_game pegleap_headless)
endif()
