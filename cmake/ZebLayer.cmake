# zeb_layer(<name> [DEPS <targets>...])
# Builds every .cpp of the calling folder (recursively) into the static library zeb_<name>.
function(zeb_layer name)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(zeb_${name} STATIC ${srcs})
  target_include_directories(zeb_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(zeb_${name} PUBLIC ${L_DEPS})
endfunction()

# zeb_layer_tests(<name> [DEPS <targets>...])
# Builds tests/<name>/*.cpp into zeb_<name>_tests and registers each test with CTest.
function(zeb_layer_tests name)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  # tests/<name>/support/ is a library of its own, shared with the layers above.
  list(FILTER srcs EXCLUDE REGEX "/${name}/support/")
  if(NOT srcs)
    return()
  endif()
  add_executable(zeb_${name}_tests ${srcs})
  target_link_libraries(zeb_${name}_tests PRIVATE zeb_testsupport ${T_DEPS})
  # One value per property: a list's second item would not reach the discovered tests.
  gtest_discover_tests(zeb_${name}_tests
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TZ=Europe/Paris" ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=set:offscreen")
endfunction()
