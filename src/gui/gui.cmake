# The Qt view: draws every window from its control model; dialogs, tray, simulator panel.
find_package(Qt6 COMPONENTS Widgets QUIET)
if(Qt6Widgets_FOUND)
  file(GLOB_RECURSE GUI_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/gui/*.cpp)
  add_library(mv_gui STATIC ${GUI_SOURCES})
  target_link_libraries(mv_gui PUBLIC mv_console Qt6::Widgets)   # the console's options are the program's
  # The display is tried before Qt opens it (Qt's X platform depends on this library too).
  find_library(XCB_LIBRARY xcb REQUIRED)
  # The operator script's input goes through the X server's test extension, as a real hand's does.
  find_library(XCB_XTEST_LIBRARY xcb-xtest REQUIRED)
  target_link_libraries(mv_gui PRIVATE ${XCB_LIBRARY} ${XCB_XTEST_LIBRARY})
else()
  message(STATUS "Qt 6 Widgets not found: building without the windows")
endif()
