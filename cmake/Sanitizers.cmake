if(FENNOWICK_SANITIZE OR FENNOWICK_FUZZ)
  set(_sanitize -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${_sanitize})
  add_link_options(${_sanitize})
endif()
# Threads that render a swatch's rows, each with shaders of its own, share
# nothing the module or the host does not guard: ThreadSanitizer checks it.
if(FENNOWICK_THREAD_SANITIZER)
  set(_sanitize_thread -fsanitize=thread -fno-omit-frame-pointer)
  add_compile_options(${_sanitize_thread})
  add_link_options(${_sanitize_thread})
endif()
