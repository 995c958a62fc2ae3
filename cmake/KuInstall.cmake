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
# The trust anchor: the root of the local test authority that the simulated web service's
# certificate chains to (made at configure time by Sim/WebService/make-test-certs.sh).
install(FILES ${CMAKE_BINARY_DIR}/testca/root.pem DESTINATION ${KU_BUNDLE}/Resources RENAME cert.cer)
if(TARGET browsePane)
  install(TARGETS browsePane RUNTIME DESTINATION ${KU_BUNDLE}/Resources/browsePane/Contents/MacOS)
endif()
