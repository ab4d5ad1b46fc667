# CTest labels of the GoogleTest cases, by suite name: a suite that runs the built game has
# "Scenario" in its name, one that needs a display "Windowed"; every other suite is "unit".
# Select with `ctest -L unit|scenario|window` or the test presets. A label that holds no test
# is an error, so selecting it can never pass by running nothing.
set(labelled_unit 0)
set(labelled_scenario 0)
set(labelled_window 0)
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
  math(EXPR labelled_${label} "${labelled_${label}} + 1")
endforeach()
foreach(label unit scenario window)
  if(labelled_${label} EQUAL 0)
    message(FATAL_ERROR "no test carries the CTest label '${label}'")
  endif()
endforeach()
