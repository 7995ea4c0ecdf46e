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
  gtest_discover_tests(${target}
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      DISCOVERY_TIMEOUT 60)
endfunction()
