# Fuzz target for the sprite-atlas loader and the XML wrapper under it.
if(TARGET fb_pictures)
  finbolt_add_fuzz(NAME sprite_atlas
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/sprite_atlas.cpp
    LIBS fb_pictures)
  target_include_directories(sprite_atlas PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_LIST_DIR})
endif()
