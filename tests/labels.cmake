# CTest labels of the GoogleTest cases, by suite name: a suite that runs the built game has
# "Scenario" in its name, one that needs a display "Windowed"; every other suite is "unit".
# Select with `ctest -L unit|scenario|window` or the test presets.
foreach(test IN LISTS ringfall_tests_TESTS)
  string(REGEX REPLACE "\\..*" "" suite "${test}")
  if(suite MATCHES "Windowed")
    set(label window)
  elseif(suite MATCHES "Scenario")
    set(label scenario)
  else()
    set(label unit)
  endif()
  set_tests_properties("${test}" PROPERTIES LABELS ${label})
endforeach()
