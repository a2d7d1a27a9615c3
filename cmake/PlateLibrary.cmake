# Each folder under src/ builds two static libraries. Its engines (calculations,
# lists, postings, printouts, files) are the library named after the folder: it
# links no QtWidgets and compiles with the engine header precompiled, which holds
# no widget header. Its windows, bindings and widget kits are <name>_ui beside
# it, with the widget header precompiled. Each header is precompiled once (on
# platform and platform_ui) and reused by every other target.
#
#   plate_library(<name> DEPENDS <engine libraries>
#                 WINDOWS <patterns of the folder's window-side files>
#                 WINDOW_DEPENDS <window libraries>)
#
# Every file that no WINDOWS pattern matches is an engine file; the build checks
# the engine line over all of them (cmake/engineline). A folder of windows only
# passes WINDOWS * and gets one library under its own name.
function(plate_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;WINDOWS;WINDOW_DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(windows)
  foreach(pattern IN LISTS ARG_WINDOWS)
    file(GLOB matched CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
    list(APPEND windows ${matched})
  endforeach()
  set(engines ${sources})
  if(windows)
    list(REMOVE_DUPLICATES windows)
    list(REMOVE_ITEM engines ${windows})
  endif()

  if(NOT engines)
    # Windows only: one library under the folder's name.
    add_library(${name} STATIC ${windows})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} ${ARG_WINDOW_DEPENDS} Qt6::Widgets)
    target_precompile_headers(${name} REUSE_FROM platform_ui)
    return()
  endif()

  add_library(${name} STATIC ${engines})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  if(name STREQUAL "platform")
    target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
  else()
    target_precompile_headers(${name} REUSE_FROM platform)
  endif()
  foreach(file IN LISTS engines)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${file})
    set_property(GLOBAL APPEND PROPERTY PLATE_ENGINE_FILES ${relative})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY PLATE_ENGINE_LIBRARIES ${name})

  if(windows)
    add_library(${name}_ui STATIC ${windows})
    target_link_libraries(${name}_ui PUBLIC ${name} ${ARG_WINDOW_DEPENDS} Qt6::Widgets)
    if(name STREQUAL "platform")
      target_link_libraries(${name}_ui PUBLIC Qt6::PrintSupport)
      target_precompile_headers(${name}_ui PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_widgets.h)
    else()
      target_precompile_headers(${name}_ui REUSE_FROM platform_ui)
    endif()
  endif()
endfunction()

# Contracts between folders: headers only, engine files all of them.
function(plate_contracts name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} INTERFACE ${headers})
  target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  foreach(file IN LISTS headers)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${file})
    set_property(GLOBAL APPEND PROPERTY PLATE_ENGINE_FILES ${relative})
  endforeach()
endfunction()

# One test executable per folder under tests/, run through ctest one test case at a time.
function(plate_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE testsupport ${ARG_DEPENDS})
  target_precompile_headers(${target} REUSE_FROM platform_ui)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# A path defined for the test files named only: on every file it would keep a
# second checkout from reusing the compile cache.
function(plate_test_define macro value)
  foreach(file IN LISTS ARGN)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${file})
      message(FATAL_ERROR "plate_test_define: ${file} is not in ${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
    set_property(SOURCE ${file} APPEND PROPERTY COMPILE_DEFINITIONS "${macro}=\"${value}\"")
  endforeach()
endfunction()
