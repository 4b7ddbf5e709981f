# Fuzz targets of the text module: the "%ztext" description reader, page file numbering, the
# TrueType character set and the paragraph engine; seeds in fuzz/seeds/<target>/.
foreach(_target zerva_font_description zerva_font_filename zerva_font_charset zerva_text_paragraph)
  finbolt_add_fuzz(NAME ${_target} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${_target}.cpp LIBS zerva_text)
endforeach()
