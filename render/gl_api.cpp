/*
 * Fills the table by looking up each listed function by name, stopping at the first null.
 */
#include "render/gl_api.h"

namespace render {

bool GlApi::Load(Loader loader, std::string& missing) {
// For Clear this asks for "glClear"; entries after a failure are left untouched.
#define RENDER_GL_LOAD(name)                                     \
    name = reinterpret_cast<decltype(name)>(loader("gl" #name)); \
    if (!name) {                                                 \
        missing = "gl" #name;                                    \
        return false;                                            \
    }
    RENDER_GL_FUNCTIONS(RENDER_GL_LOAD)
#undef RENDER_GL_LOAD
    return true;
}

}  // namespace render
