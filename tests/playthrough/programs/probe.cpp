// A small SDL window for the driver's own tests: it draws four coloured quarters and writes every key, button
// and quit event it sees, one a line, to "probe.log" in its user folder ($APPDATA/Brindlemoor Ledgerwyn).
#include <SDL.h>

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
    if (!log || SDL_Init(SDL_INIT_VIDEO) != 0)
        return 3;
    SDL_WM_SetCaption("Playthrough probe", nullptr);
    SDL_Surface* screen = SDL_SetVideoMode(320, 240, 32, SDL_SWSURFACE);
    if (!screen)
        return 4;
    SDL_EnableUNICODE(1);
    const Uint32 colours[] = {SDL_MapRGB(screen->format, 255, 0, 0), SDL_MapRGB(screen->format, 0, 255, 0),
                              SDL_MapRGB(screen->format, 0, 0, 255), SDL_MapRGB(screen->format, 255, 255, 255)};
    for (int quarter = 0; quarter < 4; ++quarter)
    {
        SDL_Rect rect{Sint16(quarter % 2 * 160), Sint16(quarter / 2 * 120), 160, 120};
        SDL_FillRect(screen, &rect, colours[quarter]);
    }
    SDL_Flip(screen);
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
