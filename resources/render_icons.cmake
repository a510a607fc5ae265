# Renders resources/icons/quelmar-<size>.png from resources/quelmar.svg; run after editing the drawing:
#   cmake -P resources/render_icons.cmake
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_sizes 256 128 96 72 64 48 32 24 16)
foreach(size IN LISTS icon_sizes)
  execute_process(
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --format=png
            --output=${CMAKE_CURRENT_LIST_DIR}/icons/quelmar-${size}.png
            ${CMAKE_CURRENT_LIST_DIR}/quelmar.svg
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "rsvg-convert failed for ${size} px")
  endif()
endforeach()
