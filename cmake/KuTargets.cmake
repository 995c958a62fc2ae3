# Per-target settings: language level, warnings and sanitizers.
include_guard(GLOBAL)

set(KU_SANITIZE "" CACHE STRING
    "Sanitizers for every target: empty, \"address,undefined\" or \"thread\"")

# ku_target_defaults(<target> [CXX14])
# C++17 unless CXX14 is given (the add-on's own sources build at the level the host's kit uses),
# warnings as errors, and the sanitizers of the active preset.
function(ku_target_defaults target)
  cmake_parse_arguments(ARG "CXX14" "" "" ${ARGN})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  if(ARG_CXX14)
    set_target_properties(${target} PROPERTIES CXX_STANDARD 14 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)
  else()
    set_target_properties(${target} PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GNU-unique symbols (from inline statics in library headers) would mark the add-on module
    # as never to be unloaded; the host must be able to unload it and load it again.
    target_compile_options(${target} PRIVATE -fno-gnu-unique)
  endif()
  ku_target_sanitizers(${target})
endfunction()

function(ku_target_sanitizers target)
  if(KU_SANITIZE STREQUAL "")
    return()
  endif()
  set(flags -fsanitize=${KU_SANITIZE} -fno-omit-frame-pointer)
  if(KU_SANITIZE MATCHES "address|undefined")
    list(APPEND flags -fno-sanitize-recover=all)
  endif()
  if(KU_SANITIZE STREQUAL "thread")
    # GCC warns that ThreadSanitizer does not model std::atomic_thread_fence, which Asio's
    # headers use; the fence there only orders memory that Asio also guards by other means.
    list(APPEND flags -Wno-tsan)
  endif()
  target_compile_options(${target} PRIVATE ${flags})
  target_link_options(${target} PRIVATE ${flags})
endfunction()

# ku_add_gtest(<name> SOURCES <files...> [LIBS <libs...>] [NO_MAIN]
#              [RESOURCE_LOCK <locks...>] [LABELS <labels...>] [TIMEOUT <seconds>])
function(ku_add_gtest name)
  cmake_parse_arguments(ARG "NO_MAIN" "TIMEOUT" "SOURCES;LIBS;RESOURCE_LOCK;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  ku_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest Threads::Threads)
  if(NOT ARG_NO_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set(props TIMEOUT ${ARG_TIMEOUT})
  if(ARG_RESOURCE_LOCK)
    # Discovered tests get their properties through a generated script that would split a
    # list; one lock per test program, shared by every program that needs the same resource.
    list(LENGTH ARG_RESOURCE_LOCK lock_count)
    if(lock_count GREATER 1)
      message(FATAL_ERROR "ku_add_gtest(${name}): give one RESOURCE_LOCK, not ${ARG_RESOURCE_LOCK}")
    endif()
    list(APPEND props RESOURCE_LOCK "${ARG_RESOURCE_LOCK}")
  endif()
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()

# ku_addon_host_folder(<target> <folder>): a custom target that lays out <folder> as an installed
# host folder without a viewer: host-sim in Host.app, the add-on module at its install place with
# its resource file and, as cert.cer, the local test authority's root.
function(ku_addon_host_folder target folder)
  set(bundle ${folder}/Add-Ons/Kavrel-Uston/Kavrel-Uston-Archicad-23-Addon.bundle/Contents)
  add_custom_target(${target}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/Host.app/Contents/MacOS
            ${folder}/Host.app/Contents/Resources ${bundle}/MacOS ${bundle}/Resources
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:host-sim> ${folder}/Host.app/Contents/MacOS/
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:ku_addon> ${bundle}/MacOS/
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_BINARY_DIR}/generated/AddOnResources.txt
            ${bundle}/Resources/AddOnResources.txt
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KU_TESTCA_DIR}/root.pem ${bundle}/Resources/cert.cer
    COMMENT "Host folder ${folder}"
    VERBATIM)
  add_dependencies(${target} ku_addon host-sim test_certs)
endfunction()
