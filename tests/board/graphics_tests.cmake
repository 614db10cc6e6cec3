# Tests of the bitmap surfaces and board geometry.
add_library(graphics_test_support STATIC graphics_test_dib.cpp)
target_link_libraries(graphics_test_support PUBLIC board_graphics)

add_executable(graphics_tests
  graphics_dib_test.cpp
  graphics_geometry_test.cpp
  graphics_raster_test.cpp
  label_font_test.cpp
)
target_link_libraries(graphics_tests PRIVATE graphics_test_support GTest::gtest_main)
qv_add_tests(graphics_tests UNIT)
