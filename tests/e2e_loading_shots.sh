#!/usr/bin/env bash
# The real game shows its loading screen: an F10 screenshot taken while it loads holds the logo
# and the "Loading..." line over the purple fans; one taken after loading shows the next screen.
source "$(dirname "$0")/lib_e2e.sh"

# pixel X Y FILE: the "r g b" of one pixel, 0..255.
pixel() { convert "$3" -format "%[fx:int(255*u.p{$1,$2}.r)] %[fx:int(255*u.p{$1,$2}.g)] %[fx:int(255*u.p{$1,$2}.b)]" info:; }
# region_max REGION FILE: the brightest grey level in a region, 0..1.
region_max() { convert "$2" -crop "$1" +repage -colorspace Gray -format "%[fx:maxima]" info:; }

# shoot: holds F10, then waits until the game has stopped saving (no new "Saving Image" line for
# a second, the last file decodes): a busy machine or a sanitizer build can take a while. Prints
# the newest file's name, or nothing.
shoot() {
    rm -f Screenshot_552_*.png
    local before last=-1 same=0 n f
    before=$(grep -c "Saving Image" "$LOG")
    hold F10
    for i in $(seq 150); do
        n=$(grep -c "Saving Image" "$LOG")
        # A press the busy game did not see: press again.
        if [ "$n" = "$before" ] && [ $((i % 15)) -eq 0 ]; then hold F10; fi
        if [ "$n" = "$last" ]; then same=$((same + 1)); else same=0; last=$n; fi
        f=$(ls Screenshot_552_*.png 2>/dev/null | sort | tail -n1)
        if [ "$same" -ge 5 ] && [ -n "$f" ] && identify "$f" >/dev/null 2>&1; then
            echo "$f"
            return
        fi
        sleep 0.2
    done
}

start_game ALSOFT_DRIVERS=null
wait_window
# Shoot once the title logo has loaded (step 11 of 120): the framework logo is up by then and
# the loading line still shows, however fast or slow the machine runs the game.
for _ in $(seq 300); do grep -qF "Load Image : logo" "$LOG" && break; sleep 0.1; done
# A hold that spans the turn of a second writes two files: the later one counts.
loading=$(shoot)
[ -n "$loading" ] || fail "no screenshot while loading"
mv "$loading" loading.png
loading=loading.png

# Loading takes 120 updates: about two seconds, longer on a busy machine. Take a screenshot
# every second until one no longer shows the loading screen.
after=""
for _ in $(seq 20); do
    sleep 1
    shot=$(shoot)
    [ -n "$shot" ] || continue
    awk -v m="$(region_max 400x400+200+0 "$shot")" 'BEGIN { exit !(m < 0.8) }' && { after="$shot"; break; }
done
quit_by F4
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
expect_in_log "> Saving Image"
[ -n "$after" ] || fail "the loading screen never ended"

for f in "$loading" "$after"; do
    [ "$(identify -format "%w %h %[opaque]" "$f" | tr A-Z a-z)" = "800 600 true" ] || fail "$f is not an opaque 800x600 picture"
done

# While loading: the logo stands in the middle, bright; the loading line sits near the bottom.
awk -v m="$(region_max 400x400+200+0 "$loading")" 'BEGIN { exit !(m > 0.8) }' || fail "no logo in $loading"
awk -v m="$(region_max 200x30+300+555 "$loading")" 'BEGIN { exit !(m > 0.5) }' || fail "no loading line in $loading"
read -r r g b < <(pixel 20 20 "$loading")
[ "$b" -gt "$g" ] && [ "$r" -gt "$g" ] || fail "the loading backdrop is not purple ($r $g $b)"
# After loading the logo is gone and the next screen starts from the loader's clear colour.
[ "$(pixel 5 5 "$after")" = "40 0 80" ] || fail "unexpected colour after loading: $(pixel 5 5 "$after")"
echo "ok"
