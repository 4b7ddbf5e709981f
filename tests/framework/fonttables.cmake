finbolt_add_test(NAME fb_fonttables_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FB_FontTables_test.cpp
  LIBS fb_fonttables)
