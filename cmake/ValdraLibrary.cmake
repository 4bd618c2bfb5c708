# A library made of every source below one folder; new files are picked up at the next build.
function(valdra_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# valdra_subsystem(<library> FOLDERS <folder>... LINKS <library below>...)
# The library of one game subsystem (or of two that share one), made of every source below its
# folders. Until the first source lands it is an interface library: its headers are usable and
# the layers above link it all the same, so a new folder needs no edit here. A new or removed
# file is picked up at the next build, which then turns the interface library into a real one.
function(valdra_subsystem name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;LINKS")
  set(sources)
  foreach(folder IN LISTS arg_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${arg_LINKS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${arg_LINKS})
  endif()
endfunction()

# valdra_tests(<executable> <folder> <library>...)
# One test executable for the tests below a folder of tests/ (a ;-list of folders for a shared
# library), every TEST registered with CTest; none while the folders hold no test yet.
function(valdra_tests name dirs)
  set(sources)
  foreach(dir IN LISTS dirs)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} valdra_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  # Many tests read the databases built from content/db.
  add_dependencies(${name} valdra_content_db)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
