# A widget test executable: the sources given, the test main with its application, the widget helpers,
# and one ctest entry per test on the offscreen platform.
function(vetusweep_ui_test name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE ui_test_main ui_test_support vetusweep_warnings)
    gtest_discover_tests(${name} NO_PRETTY_VALUES PROPERTIES LABELS ui TIMEOUT 120 DISCOVERY_TIMEOUT 60
                         ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()

# The same on a screen of device pixel ratio scale; the entries' names end in @<scale>x. The test main
# chooses the offscreen platform itself, so the screen's scale is the one variable the entries need.
function(vetusweep_ui_test_at_scale name scale)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE ui_test_main ui_test_support vetusweep_warnings)
    gtest_discover_tests(${name} NO_PRETTY_VALUES TEST_SUFFIX "@${scale}x" DISCOVERY_TIMEOUT 60
                         PROPERTIES LABELS ui TIMEOUT 120 ENVIRONMENT QT_SCALE_FACTOR=${scale})
endfunction()
