# Unit tests are GoogleTest binaries registered with CTest.
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

# mvn_add_gtest(<name> SOURCES <files...> LIBS <targets...> [LAUNCHER <command...>])
# Builds one GoogleTest binary and registers each of its cases with CTest.
# Tests that create windows run on Qt's offscreen platform.
# Test code is compiled for a quick build, not for speed (the code under test
# keeps its own flags), and every test binary uses the one precompiled
# GoogleTest header of mvn_gtest_pch. GCC uses a precompiled header only where
# the macros it was made with are defined alike, so its owner is a target with
# no definitions of its own, built like the test binaries.
# -fPIC as Qt asks of code that uses it, so that every test binary matches.
set(MVN_TEST_COMPILE_OPTIONS -Og -g1 -fPIC)
add_executable(mvn_gtest_pch EXCLUDE_FROM_ALL "${CMAKE_CURRENT_LIST_DIR}/gtest_pch_main.cpp")
target_compile_options(mvn_gtest_pch PRIVATE ${MVN_TEST_COMPILE_OPTIONS})
target_link_libraries(mvn_gtest_pch PRIVATE GTest::gtest GTest::gmock)
target_precompile_headers(mvn_gtest_pch PRIVATE
  <gtest/gtest.h> <gmock/gmock.h> <algorithm> <array> <cstdint> <cstring> <functional>
  <optional> <string> <string_view> <vector>)

# LAUNCHER names a command that runs each case (and the listing of cases),
# the binary's path and arguments following it.
function(mvn_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LAUNCHER" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_LAUNCHER)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${ARG_LAUNCHER}")
  endif()
  target_compile_options(${name} PRIVATE ${MVN_TEST_COMPILE_OPTIONS})
  target_precompile_headers(${name} REUSE_FROM mvn_gtest_pch)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;MVN_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
               TIMEOUT 120)
endfunction()

# mvn_folder_tests(<name> LIBS <targets...>)
# Every tests/*.cpp beside a folder's CMakeLists.txt forms that folder's test binary.
function(mvn_folder_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
  if(sources)
    mvn_add_gtest(${name} SOURCES ${sources} LIBS GTest::gtest)
    string(REPLACE ";" "," libs_csv "${ARG_LIBS}")
    set_property(GLOBAL APPEND PROPERTY MVN_PENDING_LINKS "${name}=${libs_csv}")
  endif()
endfunction()

# mvn_folder_library(<name> LIBS <targets...> [SUBDIRS <folders...>] [EXCLUDE <files...>])
# Every *.cpp beside a folder's CMakeLists.txt and in the SUBDIRS named (main.cpp
# excepted) forms that folder's static library; nothing is defined while the
# folder has no sources.
function(mvn_folder_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;EXCLUDE;SUBDIRS" ${ARGN})
  set(patterns "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(sub ${ARG_SUBDIRS})
    list(APPEND patterns "${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp")
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/main.cpp")
  foreach(f ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${f}")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    # Links are resolved once every folder is known (mvn_resolve_links), since
    # folders refer to each other's libraries and some may not exist yet.
    string(REPLACE ";" "," libs_csv "${ARG_LIBS}")
    set_property(GLOBAL APPEND PROPERTY MVN_PENDING_LINKS "${name}=${libs_csv}")
  endif()
endfunction()

# Applies the links recorded by mvn_folder_library, skipping project libraries
# that have no sources yet.
function(mvn_resolve_links)
  get_property(pending GLOBAL PROPERTY MVN_PENDING_LINKS)
  foreach(entry ${pending})
    string(REPLACE "=" ";" parts "${entry}")
    list(GET parts 0 name)
    list(LENGTH parts n)
    set(libs)
    if(n GREATER 1)
      list(GET parts 1 libs_csv)
      string(REPLACE "," ";" libs "${libs_csv}")
    endif()
    foreach(lib ${libs})
      if(TARGET ${lib} OR NOT lib MATCHES "^mvn_")
        get_target_property(type ${name} TYPE)
        if(type STREQUAL "EXECUTABLE")
          target_link_libraries(${name} PRIVATE ${lib})
        else()
          target_link_libraries(${name} PUBLIC ${lib})
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()
