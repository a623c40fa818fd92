# Without a display (no DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER) the
# program says so and stops at once instead of running on an invisible screen;
# TEXT, which opens no window, still works.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
                        --unset=SHORTWAY_SCRIPT ${SHORTWAY}
  WORKING_DIRECTORY ${WORK} TIMEOUT 10
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc MATCHES "^[0-9]+$" OR rc EQUAL 0)
  message(FATAL_ERROR "status ${rc}, expected a failure\n${out}\n${err}")
endif()
string(FIND "${err}" "no display to open a window on" at)
if(at EQUAL -1)
  message(FATAL_ERROR "no message about the display\n${err}")
endif()

# TEXT only creates SHORTWAY.TXT and says so: it needs no display.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
                        --unset=SHORTWAY_SCRIPT ${SHORTWAY} text
  WORKING_DIRECTORY ${WORK} TIMEOUT 10
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT EXISTS ${WORK}/SHORTWAY.TXT)
  message(FATAL_ERROR "TEXT without a display: status ${rc}, expected 1 and SHORTWAY.TXT\n${out}\n${err}")
endif()
string(FIND "${out}" "Created: SHORTWAY.TXT" at)
if(at EQUAL -1)
  message(FATAL_ERROR "TEXT without a display did not say what it created\n${out}\n${err}")
endif()
