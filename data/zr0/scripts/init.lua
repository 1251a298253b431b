-- The game's start script: run once by the prologue, after the game's libraries have loaded and before the main
-- menu shows.
Game = Game or {}
Game.started = (Game.started or 0) + 1
