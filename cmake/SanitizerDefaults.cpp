// Built into every program of the sanitizer build (VELMARIND_SANITIZE).
//
// The leak check of GCC 12's runtime misreads the thread-local block of a library loaded while
// the program runs (libjpeg, through Qt's image plugin) and stops the program at exit. Without
// the __tls_get_addr hook it leaves such blocks out and checks everything else. Options given in
// ASAN_OPTIONS still apply over this.
extern "C" const char *__asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
