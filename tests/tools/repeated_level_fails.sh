#!/bin/sh
# A packaged level copied from another under a new name, and a picture copied from another, fail the checker.
# Usage: repeated_level_fails.sh LEVEL_CHECKER ASSETS
checker=$1 assets=$2
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
# A copy of the assets with two levels: the first of the game and a renamed copy of it.
cp -r "$assets/." "$d"
rm -f "$d"/levels/* "$d"/LevelScreenShots/*
cp "$assets/levels/Level_1.json" "$d/levels/Level_1.json"
sed 's/"name": "[^"]*"/"name": "A copy"/' "$assets/levels/Level_1.json" > "$d/levels/Level_2.json"
cp "$assets/LevelScreenShots/1.png" "$d/LevelScreenShots/1.png"
cp "$assets/LevelScreenShots/1.png" "$d/LevelScreenShots/2.png"
# Level 1 itself passes; only the repeats fail the run.
out=$("$checker" --assets "$d" 1 2>&1) && { echo "the checker passed a repeated level"; exit 1; }
echo "$out"
echo "$out" | grep -q '"ok":false' && { echo "level 1 itself failed"; exit 1; }
echo "$out" | grep -q 'Level_2.json repeats Level_1.json apart from its name' &&
  echo "$out" | grep -q 'LevelScreenShots/2.png repeats LevelScreenShots/1.png'
