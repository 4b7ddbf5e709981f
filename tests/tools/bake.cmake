# Tests of the asset baker's pictures: the asset test and the contact sheet for review
# (<build>/data/contactsheet.png). Both read the data tree the build bakes. cairo's text goes
# through fontconfig, whose caches live until exit, hence the leak suppressions.
set(_finbolt_bake_lsan "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
finbolt_add_test(NAME bake_assets_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BakeAssets_test.cpp
  LIBS finbolt_bake_assets zerva_image
  LABELS assets
  ENVIRONMENT "FINBOLT_BAKE_EXE=$<TARGET_FILE:finbolt_bake>" ${_finbolt_bake_lsan})
add_dependencies(bake_assets_test finbolt_data)

finbolt_add_test(NAME bake_contact_sheet_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BakeContactSheet_test.cpp
  LIBS finbolt_bake_assets PkgConfig::CAIRO
  LABELS assets
  ENVIRONMENT ${_finbolt_bake_lsan})
add_dependencies(bake_contact_sheet_test finbolt_data)
