# Bitmap surfaces, rasterisers and board geometry.
add_library(board_graphics STATIC
  bitmap_font.cpp
  board_geometry.cpp
  dib_image.cpp
  dib_surface.cpp
  label_font.cpp
  piece_sprite.cpp
  raster.cpp
  rgb_conversion.cpp
)
target_include_directories(board_graphics PUBLIC ${PROJECT_SOURCE_DIR})
find_package(Freetype REQUIRED)
target_link_libraries(board_graphics PRIVATE Freetype::Freetype)
