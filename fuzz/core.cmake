# Fuzz targets of the core: the text-encoding decoders (one target per encoding) and the
# system-description readers.
set(_zerva_encodings 8bit utf8 32bit utf16le utf16be 64bit)
foreach(_i RANGE 5)
  list(GET _zerva_encodings ${_i} _name)
  finbolt_add_fuzz(NAME zerva_text_${_name}
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/zerva_text_encoding.cpp LIBS zerva_core)
  target_compile_definitions(zerva_text_${_name} PRIVATE FUZZ_ENCODING=${_i})
endforeach()

finbolt_add_fuzz(NAME zerva_os_release SOURCES ${CMAKE_CURRENT_LIST_DIR}/zerva_os_release.cpp LIBS zerva_core)
target_include_directories(zerva_os_release PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../engine/src/linux)
