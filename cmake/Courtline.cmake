# Flags shared by every target of our own. Third-party headers come in through imported
# targets, which CMake treats as system headers, so -Werror applies to our code only.
if(COURTLINE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

function(courtline_target_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  # g++ 12 reports false -Wrestrict errors on string concatenation in optimised builds.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()

# Sources are collected per layer folder: every subsystem folder adds its files by being there,
# so parallel work on separate subsystems never edits the same list.
function(courtline_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(${out} ${found} PARENT_SCOPE)
endfunction()
