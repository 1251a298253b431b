#include "app/EngineMain.h"

int main(int argc, char** argv)
{
    return RunGame(argc, argv);
}
