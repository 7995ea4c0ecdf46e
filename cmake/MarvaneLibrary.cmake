# marvane_library(<name> DEPS <libs...>)
# Builds every .cpp/.h of the calling folder into the library <name>.
function(marvane_library name)
  cmake_parse_arguments(ML "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(NOT sources)
    # A folder whose code has not been written yet still takes its place in the link graph.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ML_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ML_DEPS})
  marvane_header_check(${name})
endfunction()

# marvane_header_check(<library>)
# With the tests, every header of the calling folder is compiled alone as part of the build (one
# generated source that includes only it), so a header that leans on what its includer happened
# to include before it fails the build. Alone: cmake --build build-test --target header_checks
function(marvane_header_check name)
  if(NOT MARVANE_TESTS)
    return()
  endif()
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT headers)
    return()
  endif()
  set(checks)
  foreach(header ${headers})
    string(MAKE_C_IDENTIFIER ${header} id)
    set(check ${CMAKE_CURRENT_BINARY_DIR}/header_check/${id}.cpp)
    file(CONFIGURE OUTPUT ${check} CONTENT "#include \"${header}\"\n")
    list(APPEND checks ${check})
  endforeach()
  add_library(header_check_${name} OBJECT ${checks})
  if(NOT TARGET header_checks)
    add_custom_target(header_checks)
  endif()
  add_dependencies(header_checks header_check_${name})
  set_target_properties(header_check_${name} PROPERTIES AUTOMOC OFF)
  # Only whether it compiles matters: no debug information, no sanitizers, so the check stays cheap.
  target_compile_options(header_check_${name} PRIVATE -g0 -fno-sanitize=all)
  target_link_libraries(header_check_${name} PRIVATE ${name})
endfunction()

# marvane_test(<folder> DEPS <libs...>)
# One test program per folder of tests/, discovered by CTest.
function(marvane_test folder)
  cmake_parse_arguments(MT "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${sources} ${CMAKE_CURRENT_SOURCE_DIR}/support/TestMain.cpp)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${MT_DEPS} test_support GTest::gtest GTest::gmock)
  target_compile_definitions(${target} PRIVATE
      MARVANE_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
      MARVANE_SAMPLES="${PROJECT_SOURCE_DIR}/../shared/samples")
  # A test takes a few seconds at most on an idle machine (a slow table is split into tests that
  # run side by side), and up to about half a minute on one loaded several times over by other
  # work. One that hangs (a read blocked on a FIFO, a dialog waiting for an answer) fails after a
  # minute instead of ctest's default five.
  gtest_discover_tests(${target}
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 60
      DISCOVERY_TIMEOUT 60)
endfunction()
