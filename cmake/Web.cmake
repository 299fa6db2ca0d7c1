# The browser build (emscripten; scripts/web sets it up). The header-only libraries come from
# the machine's own packages, seen through a folder of links so that the rest of /usr/include
# (the desktop's C library) stays out of the browser's compiles. Bullet is built for the
# browser by scripts/web and handed in as COURTLINE_WEB_BULLET (an install prefix).
set(COURTLINE_WEB_BULLET "" CACHE PATH "Bullet built for the browser (include/bullet, lib)")
if(NOT EXISTS "${COURTLINE_WEB_BULLET}/include/bullet/btBulletDynamicsCommon.h")
  message(FATAL_ERROR "COURTLINE_WEB_BULLET does not hold Bullet for the browser; use scripts/web")
endif()

set(WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${WEB_HEADERS})
foreach(dir glm nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing; scripts/install-deps installs it")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE ${WEB_HEADERS})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${WEB_HEADERS})
set(STB_INCLUDE_DIR ${WEB_HEADERS}/stb)
# The desktop's pkg-config name, so the engine links either.
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET INTERFACE ${COURTLINE_WEB_BULLET}/include/bullet)
target_link_libraries(PkgConfig::BULLET INTERFACE
  ${COURTLINE_WEB_BULLET}/lib/libBulletDynamics.a
  ${COURTLINE_WEB_BULLET}/lib/libBulletCollision.a
  ${COURTLINE_WEB_BULLET}/lib/libLinearMath.a)

# The engine contains errors by catching them, which the browser build does only when asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# What the browser's C++ library lacks: <coroutine>, std::bit_cast, floating point <charconv>.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/web/compat)
