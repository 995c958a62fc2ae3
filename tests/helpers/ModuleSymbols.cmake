# cmake -DNM=<nm> -DMODULE=<add-on module> -P ModuleSymbols.cmake
# Fails unless the module's symbol table holds every routine of the property helper library and
# every unwired routine: no road of the add-on calls them, so a linker option could drop them unseen.
execute_process(COMMAND ${NM} -C ${MODULE} OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${MODULE}")
endif()

set(expected
  "PropertyTestHelpers::CreatePropertyGroup("
  "PropertyTestHelpers::CreateProperty("
  "PropertyTestHelpers::DebugAssertNoError("
  "PropertyTestHelpers::DebugAssert("
  "PropertyTestHelpers::GetCommonExamplePropertyGroup("
  "PropertyTestHelpers::RandomGuid("
  "PropertyTestHelpers::GenearteUniqueName("
  "PropertyTestHelpers::CreateExamplePropertyGroup("
  "PropertyTestHelpers::CreateExampleBoolPropertyDefinition("
  "PropertyTestHelpers::CreateExampleIntPropertyDefinition("
  "PropertyTestHelpers::CreateExampleStringListPropertyDefinition("
  "PropertyTestHelpers::CreateExampleStringMultiEnumPropertyDefinition("
  "PropertyTestHelpers::CreateExampleExpressionPropertyDefinition("
  "PropertyTestHelpers::GetSelectedElements("
  "PropertyTestHelpers::CallOnSelectedElem("
  "PropertyTestHelpers::CallOnAllSelectedElems("
  "PropertyTestHelpers::ToString(API_Variant const&)"
  "PropertyTestHelpers::ToString(API_Property const&)"
  "operator==(API_PropertyGroup const&"
  "operator==(API_Variant const&"
  "updateBuildups()"
  "getdir("
  "createAllProperties()"
  "GetCurrentDate()"
)
set(missing "")
foreach(name IN LISTS expected)
  string(FIND "${symbols}" "${name}" at)
  if(at EQUAL -1)
    list(APPEND missing "${name}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "not in ${MODULE}: ${missing}")
endif()
