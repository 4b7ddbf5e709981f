finbolt_add_test(NAME zerva_core_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZLog_test.cpp ${CMAKE_CURRENT_LIST_DIR}/ZList_test.cpp
  LIBS zerva_core)

finbolt_add_test(NAME zerva_text_encoding_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTextEncoding_test.cpp
  LIBS zerva_core)

# The system tests include the Linux layer's internal headers for the rules kept apart there.
finbolt_add_test(NAME zerva_system_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZMiscTools_test.cpp ${CMAKE_CURRENT_LIST_DIR}/ZBaseFolder_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ZOsRelease_test.cpp
  LIBS zerva_core)
target_include_directories(zerva_system_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../../engine/src/linux)

finbolt_add_test(NAME zerva_thread_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZSysThread_test.cpp
  LIBS zerva_core)

finbolt_add_test(NAME zerva_resource_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZResource_test.cpp
  LIBS zerva_core)

finbolt_add_test(NAME zerva_atomic_file_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZAtomicFile_test.cpp
  LIBS zerva_core)
