// A small SDL window for the driver's own tests: it draws four coloured quarters and writes every key, button,
// input focus and quit event it sees, one a line, to "probe.log" in its user folder ($APPDATA/Brindlemoor Ledgerwyn).
// It draws through OpenGL, as the game does: SDL 1.2 sets up a software surface after the window shows, and its
// check of the X server's shared memory there throws away every event that came meanwhile (a close sent as the
// window appeared was lost), while an OpenGL window keeps them for the first poll.
#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

int main(int, char**)
{
    const char* appData = std::getenv("APPDATA");
    if (!appData)
        return 2;
    const std::string folder = std::string(appData) + "/Brindlemoor Ledgerwyn";
    mkdir(folder.c_str(), 0755);
    std::FILE* log = std::fopen((folder + "/probe.log").c_str(), "w");
    // Mesa's softpipe, whatever the driver hands the game: four clears need no compiled code, and llvmpipe's
    // threads and compiled code took seconds to tear down after a kill on a busy machine.
    setenv("GALLIUM_DRIVER", "softpipe", 1);
    if (!log || SDL_Init(SDL_INIT_VIDEO) != 0)
        return 3;
    SDL_WM_SetCaption("Playthrough probe", nullptr);
    // PLAYTHROUGH_PROBE_FIRST_MODE_MS=N: a smaller window shows for N ms before the probe sets its own mode and
    // listens, as a program may whose start changes its display mode.
    if (const char* firstMode = std::getenv("PLAYTHROUGH_PROBE_FIRST_MODE_MS"))
    {
        if (!SDL_SetVideoMode(160, 120, 0, SDL_OPENGL))
            return 4;
        std::fprintf(log, "first mode\n");
        std::fflush(log);
        SDL_Delay(Uint32(std::atoi(firstMode)));
    }
    if (!SDL_SetVideoMode(320, 240, 0, SDL_OPENGL))
        return 4;
    SDL_EnableUNICODE(1);
    // Red, green / blue, white; OpenGL counts rows from the bottom.
    const GLfloat colours[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    glViewport(0, 0, 320, 240);
    glEnable(GL_SCISSOR_TEST);
    for (int quarter = 0; quarter < 4; ++quarter)
    {
        glScissor(quarter % 2 * 160, (1 - quarter / 2) * 120, 160, 120);
        glClearColor(colours[quarter][0], colours[quarter][1], colours[quarter][2], 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    SDL_GL_SwapBuffers();
    std::fprintf(log, "ready\n");
    std::fflush(log);

    SDL_Event event;
    while (SDL_WaitEvent(&event))
    {
        switch (event.type)
        {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            std::fprintf(log, "key %s sym %d mod %d unicode %d\n", event.type == SDL_KEYDOWN ? "down" : "up",
                         int(event.key.keysym.sym), int(event.key.keysym.mod), int(event.key.keysym.unicode));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            std::fprintf(log, "button %s %d at %d %d\n", event.type == SDL_MOUSEBUTTONDOWN ? "down" : "up",
                         int(event.button.button), int(event.button.x), int(event.button.y));
            break;
        case SDL_ACTIVEEVENT:
            if (event.active.state & SDL_APPINPUTFOCUS)
                std::fprintf(log, "focus %s\n", event.active.gain ? "gained" : "lost");
            break;
        case SDL_QUIT:
            std::fprintf(log, "quit\n");
            std::fclose(log);
            SDL_Quit();
            return 0;
        default:
            break;
        }
        std::fflush(log);
    }
    return 5;
}
