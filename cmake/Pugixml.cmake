# pugixml 1.13, built into the program in its header-only form through
# platform/files/Pugixml.h (no library is linked). Its source is the
# library's release, unchanged, in third_party/pugixml; the configure step
# stops when a file differs from the release, so that what is built is
# always that release and nothing edited by hand.
set(PUGIXML_RELEASE_FILES
  pugixml.hpp 10c3d19b5bea9b974fdbc2d439732437fd06bf855156ef87d2cece9191e696c1
  pugiconfig.hpp 54a6fa9155157822873d14a0f88b16e330152fb1e04076349652ea988b82443a
  pugixml.cpp 69bed7202bdd4d2159df86f6a6d2d7747e2d54250e95099e5af38694a82c9f7c)
while(PUGIXML_RELEASE_FILES)
  list(POP_FRONT PUGIXML_RELEASE_FILES name expected)
  set(path ${CMAKE_SOURCE_DIR}/third_party/pugixml/${name})
  file(SHA256 ${path} actual)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${path} is not pugixml 1.13's release file (SHA-256 ${actual})")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
endwhile()
