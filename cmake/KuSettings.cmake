# Build settings of the add-on. The resource file is generated from the same values,
# so the module identifier in the code and in the resource file cannot differ.
include_guard(GLOBAL)

set(KU_SERVICE_HOST "localhost:47443" CACHE STRING
    "Host (and port) of the buildup web service, without scheme")
set(KU_PRODUCT_INFO_HOST "localhost:47443" CACHE STRING
    "Host of the product information page, without scheme")
set(KU_MODULE_ID_DEV "1263878485" CACHE STRING "Module identifier, developer id (32-bit)")
set(KU_MODULE_ID_LOCAL "1096110405" CACHE STRING "Module identifier, local id (32-bit)")

foreach(var KU_SERVICE_HOST KU_PRODUCT_INFO_HOST KU_MODULE_ID_DEV KU_MODULE_ID_LOCAL)
  if("${${var}}" STREQUAL "")
    message(FATAL_ERROR "${var} must be set (see README.md, Build settings)")
  endif()
endforeach()
foreach(var KU_MODULE_ID_DEV KU_MODULE_ID_LOCAL)
  if(NOT "${${var}}" MATCHES "^[0-9]+$" OR "${${var}}" GREATER 4294967295)
    message(FATAL_ERROR "${var} must be a decimal 32-bit value, not '${${var}}'")
  endif()
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/KuBuildSettings.h.in
               ${CMAKE_BINARY_DIR}/generated/KuBuildSettings.h @ONLY)
add_library(ku_build_settings INTERFACE)
target_include_directories(ku_build_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
