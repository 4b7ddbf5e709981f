# fb_pictures: the scroll controller, pictures with mip levels and the picture bank, the XML
# wrapper over TinyXML and the sprite-atlas loader. It draws through the engine's pictures and
# reads the screen size, the pixel-snap flag and the folders from the shell.
if(TARGET fb_media)
  add_library(fb_pictures STATIC
    ${CMAKE_CURRENT_LIST_DIR}/FB_ScrollController.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_Picture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_PictureBank.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_XmlDocument.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_XmlElement.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_SpriteAtlas.cpp
  )
  target_include_directories(fb_pictures PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  # Debian's tinyxml.h defines TIXML_USE_STL itself, matching its library build.
  target_link_libraries(fb_pictures PUBLIC fb_core fb_shell zerva_graphics zerva_window PkgConfig::TINYXML)
endif()
