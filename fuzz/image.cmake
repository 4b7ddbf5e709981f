# Fuzz targets of the image codecs; seeds in fuzz/seeds/<target>/.
finbolt_add_fuzz(NAME zerva_png SOURCES ${CMAKE_CURRENT_LIST_DIR}/zerva_png.cpp LIBS zerva_image)
finbolt_add_fuzz(NAME zerva_cgbi SOURCES ${CMAKE_CURRENT_LIST_DIR}/zerva_cgbi.cpp LIBS zerva_image)
finbolt_add_fuzz(NAME zerva_jpeg SOURCES ${CMAKE_CURRENT_LIST_DIR}/zerva_jpeg.cpp LIBS zerva_image)
