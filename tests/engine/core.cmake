finbolt_add_test(NAME zerva_core_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZLog_test.cpp ${CMAKE_CURRENT_LIST_DIR}/ZList_test.cpp
  LIBS zerva_core)
