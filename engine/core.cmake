# zerva_core: log, object bases and lists, system tools, threads and locks, text encodings,
# atomic file replacement, and the resource manager over the file system.
add_library(zerva_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZAtomicFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/generic/ZLog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/generic/ZResource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/generic/ZTextEncoding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZBaseFolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZMiscTools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZMiscToolsDesktop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZMiscToolsFolders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZOsRelease.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZSysLock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZSysThread.cpp
)
target_include_directories(zerva_core PUBLIC ${CMAKE_CURRENT_LIST_DIR}/headers)
# SDL only shows alerts here; no SDL type reaches a header.
target_link_libraries(zerva_core PUBLIC Threads::Threads PRIVATE PkgConfig::SDL2)
