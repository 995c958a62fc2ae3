# `cmake --install` lays out a complete host folder, so that every path the product computes
# from the host's own location is real:
#   Host.app/Contents/MacOS/host-sim
#   Host.app/Contents/Resources/
#   Add-Ons/Kavrel-Uston/Kavrel-Uston-Archicad-23-Addon.bundle/Contents/{MacOS,Resources}
include_guard(GLOBAL)

set(KU_HOST_APP "Host.app/Contents")
set(KU_BUNDLE "Add-Ons/Kavrel-Uston/Kavrel-Uston-Archicad-23-Addon.bundle/Contents")

configure_file(${CMAKE_SOURCE_DIR}/Src/Resources/AddOnResources.txt.in
               ${CMAKE_BINARY_DIR}/generated/AddOnResources.txt @ONLY)

install(DIRECTORY DESTINATION ${KU_HOST_APP}/Resources)
if(TARGET host-sim)
  install(TARGETS host-sim RUNTIME DESTINATION ${KU_HOST_APP}/MacOS)
endif()
if(TARGET ku_addon)
  install(TARGETS ku_addon LIBRARY DESTINATION ${KU_BUNDLE}/MacOS)
  install(FILES ${CMAKE_BINARY_DIR}/generated/AddOnResources.txt DESTINATION ${KU_BUNDLE}/Resources)
endif()
if(DEFINED KU_TESTCA_DIR)
  install(FILES ${KU_TESTCA_DIR}/root.pem DESTINATION ${KU_BUNDLE}/Resources RENAME cert.cer)
endif()
if(TARGET browsePane)
  install(TARGETS browsePane RUNTIME DESTINATION ${KU_BUNDLE}/Resources/browsePane/Contents/MacOS)
endif()
