#!/usr/bin/env bash
# The real game shows its loading screen: an F10 screenshot taken while it loads holds the logo
# and the "Loading..." line over the purple fans; one taken after loading shows the next screen.
source "$(dirname "$0")/lib_e2e.sh"

rm -f Screenshot_552_*.png
start_game ALSOFT_DRIVERS=null
wait_window
sleep 0.5
hold F10 0.1
sleep 3
hold F10 0.1
sleep 0.3
hold F4 0.2
wait_exit 15
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"

mapfile -t shots < <(ls Screenshot_552_*.png 2>/dev/null | sort)
[ "${#shots[@]}" -eq 2 ] || fail "expected two screenshot files, found ${#shots[@]}"
expect_in_log "> Saving Image"

# pixel X Y FILE: the "r g b" of one pixel, 0..255.
pixel() { convert "$3" -format "%[fx:int(255*u.p{$1,$2}.r)] %[fx:int(255*u.p{$1,$2}.g)] %[fx:int(255*u.p{$1,$2}.b)]" info:; }
# region_max REGION FILE: the brightest grey level in a region, 0..1.
region_max() { convert "$2" -crop "$1" +repage -colorspace Gray -format "%[fx:maxima]" info:; }

for f in "${shots[@]}"; do
    [ "$(identify -format "%w %h %[opaque]" "$f" | tr A-Z a-z)" = "800 600 true" ] || fail "$f is not an opaque 800x600 picture"
done

loading="${shots[0]}"
after="${shots[1]}"
# While loading: the logo stands in the middle, bright; the loading line sits near the bottom.
awk -v m="$(region_max 400x400+200+0 "$loading")" 'BEGIN { exit !(m > 0.8) }' || fail "no logo in $loading"
awk -v m="$(region_max 200x30+300+555 "$loading")" 'BEGIN { exit !(m > 0.5) }' || fail "no loading line in $loading"
read -r r g b < <(pixel 20 20 "$loading")
[ "$b" -gt "$g" ] && [ "$r" -gt "$g" ] || fail "the loading backdrop is not purple ($r $g $b)"
# After loading the fans and the logo are gone: the corners show the clear colour.
[ "$(pixel 5 5 "$after")" = "40 0 80" ] || fail "unexpected colour after loading: $(pixel 5 5 "$after")"
echo "ok"
