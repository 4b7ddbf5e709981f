# Tests of the asset baker's pictures: the asset test and the contact sheet for review
# (<build>/data/contactsheet.png). Both read the data tree the build bakes.
finbolt_add_test(NAME bake_assets_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BakeAssets_test.cpp
  LIBS finbolt_bake_assets zerva_image
  LABELS assets
  ENVIRONMENT "FINBOLT_BAKE_EXE=$<TARGET_FILE:finbolt_bake>")
add_dependencies(bake_assets_test finbolt_data)

finbolt_add_test(NAME bake_contact_sheet_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BakeContactSheet_test.cpp
  LIBS finbolt_bake_assets PkgConfig::CAIRO
  LABELS assets)
add_dependencies(bake_contact_sheet_test finbolt_data)
