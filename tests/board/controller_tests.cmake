# Tests of the game controller and the per-user settings file.
add_executable(controller_tests
  config_file_test.cpp
  game_settings_test.cpp
  move_history_test.cpp
  navigation_test.cpp
  saved_game_test.cpp
  turn_flow_test.cpp
)
target_link_libraries(controller_tests PRIVATE board config GTest::gtest_main)
qv_add_tests(controller_tests UNIT)
