# Tests of fb_pictures: the scroll controller, pictures and the picture bank, the XML wrapper
# and the sprite atlas.
if(TARGET fb_media)
  set(_pictures_tests ${CMAKE_CURRENT_LIST_DIR}/pictures)
  finbolt_add_test(NAME fb_scroll_test
    SOURCES ${_pictures_tests}/FB_ScrollController_test.cpp
    LIBS fb_pictures)
  finbolt_add_test(NAME fb_picture_test
    SOURCES ${_pictures_tests}/FB_Picture_test.cpp ${_pictures_tests}/FB_PictureBank_test.cpp
    LIBS fb_pictures)
  finbolt_add_test(NAME fb_atlas_test
    SOURCES ${_pictures_tests}/FB_SpriteAtlas_test.cpp ${_pictures_tests}/FB_Xml_test.cpp
    LIBS fb_pictures)
endif()
