#!/usr/bin/env bash
# The real game shows its loading screen: an F10 screenshot taken while it loads holds the logo
# and the "Loading..." line over the purple fans; one taken after loading shows the title menu.
source "$(dirname "$0")/lib_e2e.sh"

# region_max REGION FILE: the brightest grey level in a region, 0..1.
region_max() { convert "$2" -crop "$1" +repage -colorspace Gray -format "%[fx:maxima]" info:; }

# loading_logo FILE: true when the picture shows the logo bright in the upper middle (from the
# sixth update on) and the loading line near the bottom, which fades out from the 30th update
# and is gone by the 90th.
loading_logo() {
    awk -v m="$(region_max 400x400+200+0 "$1")" -v t="$(region_max 200x30+300+555 "$1")" \
        'BEGIN { exit !(m > 0.8 && t > 0.25) }'
}

# after_loading FILE: true when the title menu has taken over: its green Start button stands
# below the middle, where the loading screen has only its fans over the purple.
after_loading() {
    local r g b
    read -r r g b <<<"$(pixel 400 520 "$1")"
    [ "$g" -gt $((r + 60)) ] && [ "$g" -gt $((b + 60)) ]
}

# loading_shot: a screenshot shows the logo while loading, kept as loading.png. One that shows the
# title menu already came too late, and nothing later can do better.
loading_shot() {
    local f
    f=$(shot)
    [ -n "$f" ] || return 1
    after_loading "$f" && { mv "$f" too_late.png; fail "the loading screen was over before a screenshot showed it"; }
    loading_logo "$f" && mv "$f" loading.png
}

# title_shot: a screenshot shows the title menu, kept as after.png.
title_shot() {
    local f
    f=$(shot)
    [ -n "$f" ] && after_loading "$f" && mv "$f" after.png
}

start_game ALSOFT_DRIVERS=null
wait_window
# Shoot once the title logo has loaded (step 11 of 120): the framework logo is up by then and
# the loading line still shows.
wait_log "Load Image : logo"
wait_for "a screenshot of the logo while loading" "$WAIT" loading_shot
loading=loading.png

# Loading takes 120 updates: about two seconds, longer on a busy machine.
after=""
try_for "$WAIT" title_shot && after=after.png
quit_by F4
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
expect_in_log "> Saving Image"
[ -n "$after" ] || fail "the loading screen never ended"

for f in "$loading" "$after"; do
    [ "$(identify -format "%w %h %[opaque]" "$f" | tr A-Z a-z)" = "800 600 true" ] || fail "$f is not an opaque 800x600 picture"
done
read -r r g b < <(pixel 20 20 "$loading")
[ "$b" -gt "$g" ] && [ "$r" -gt "$g" ] || fail "the loading backdrop is not purple ($r $g $b)"
echo "ok"
