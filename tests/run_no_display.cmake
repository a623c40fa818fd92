# Without a display (no DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER) the
# program says so and stops at once instead of running on an invisible screen.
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
