# Tests of the board's picture, its piece sprites and the moves made on it with the mouse and
# the keyboard.
add_executable(board_io_tests
  board_artwork_fixture.cpp
  board_graphics_test.cpp
  board_input_test.cpp
  piece_sprite_test.cpp
)
target_link_libraries(board_io_tests PRIVATE board graphics_test_support config GTest::gtest_main)
qv_add_tests(board_io_tests UNIT)
