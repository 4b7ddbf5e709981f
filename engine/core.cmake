# zerva_core: log, object bases and lists, system tools, threads and locks, text encodings.
add_library(zerva_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/src/generic/ZLog.cpp
)
target_include_directories(zerva_core PUBLIC ${CMAKE_CURRENT_LIST_DIR}/headers)
target_link_libraries(zerva_core PUBLIC Threads::Threads)
