// The steps of the play tick that belong to friends and chains: the trail of the player's last
// positions, friends bobbing in their cells, collected and walking the trail as followers, the
// followers knocked off and falling away, and the hazard chains turning about their pivots.
// Relies on the cave queries and on the view of the tick that play.cpp works out.
#include <cmath>
#include "game/MyGame.h"

constexpr int FriendFrame = 11;          // the friend in each world's block of tiles
constexpr int TrailStep = 10;            // follower place n walks trail point 100 - 10 n
constexpr int FriendPoints = 10;
constexpr float FallSpeed = 4;           // a knocked-off friend falls this far per tick
constexpr float ChainReach = 0.6f;       // a chain piece touches within this many tiles

void MyGame::NoTrail() {
    for (int i = 0; i < TrailLength; i++) TrailX[i] = TrailY[i] = OffScreen;
    for (int n = 1; n <= FriendCount; n++) PlayState[Followers + n] = 0;
}

// The trail moves on by one point and is drawn as dots fading toward the old end; it takes no
// new point while a cave scrolls in, and a still tick draws it where it lies.
void MyGame::Trail(const PlayView& v) {
    ResetDraw();
    for (int i = 0; i < TrailLength - 1; i++) {
        Alpha(i * 0.0025f);
        if (!v.still) {
            TrailX[i] = TrailX[i + 1];
            TrailY[i] = TrailY[i + 1];
        }
        Circle(TrailX[i], TrailY[i], 2 * PlayState[DrawScale]);
    }
    if (PlayState[ScrollIn] == 0 && !v.still) {
        TrailX[TrailLength - 1] = v.px;
        TrailY[TrailLength - 1] = v.py;
    }
}

// Friend k in cell (x, y), met by the cave pass: it bobs about the cell's point (sx, sy) and is
// collected when the player comes within a tile.
void MyGame::FriendCell(const PlayView& v, int x, int y, float sx, float sy, int k) {
    if (k < 1 || k > FriendCount) return;
    int ms = Mills();
    float T = PlayState[TileSize];
    sx = std::trunc(sx + 3 * Sin((float)(ms / 3 + 12 * x + 32 * y)));
    sy = std::trunc(sy - 3 * Cos((float)(ms / 5 + 14 * x + 30 * y)));
    PlayState[FriendX + k] = sx;
    PlayState[FriendY + k] = sy;
    if (std::fabs(sx - v.px) < T && std::fabs(sy - v.py) < T) Pickup(v, x, y);
}

// All three friends, wherever they are: in the cave, following, or falling away.
void MyGame::DrawFriends() {
    int frame = FramesPerWorld * World() + FriendFrame;
    for (int k = 1; k <= FriendCount; k++) DrawImg(ImgTiles, PlayState[FriendX + k], PlayState[FriendY + k], frame);
}

// The friend in cell (x, y) leaves it and takes the place after the followers counted in the
// last tick, even where one ahead of it was knocked off since: the places close up behind it.
// Only where that place is taken or past the third does it take the first free place, and with
// every place taken it stays where it is: the list never grows past three.
void MyGame::Pickup(const PlayView& v, int x, int y) {
    int k = isAt(x, y) - TileFriend + 1;
    if (k < 1 || k > FriendCount) return;
    float next = PlayState[FollowerCount] + 1;
    int place = next >= 1 && next <= FriendCount ? (int)next : 0;
    if (place > 0 && PlayState[Followers + place] >= 1) place = 0;
    for (int n = 1; n <= FriendCount && place == 0; n++)
        if (PlayState[Followers + n] < 1) place = n;
    if (place == 0) return;
    float count = PlayState[FollowerCount] + 1;
    PlayState[FollowerCount] = count > FriendCount ? FriendCount : count;
    PlayState[Followers + place] = (float)k;
    Put(x, y, TileAir);
    PlaySFX(SfxFriend, PlayState[FollowerCount] / 5 + 0.9f);   // each further friend sounds higher
    float T = PlayState[TileSize];
    Gimme(FriendPoints, v.ox + PlayState[PlayerX] * T, v.oy + PlayState[PlayerY] * T - 16);
}

// Each follower is drawn and walks a quarter of the way to its trail point; behind a lost one
// the others close up one place per tick.
void MyGame::WalkFollowers() {
    int count = 0, frame = FramesPerWorld * World() + FriendFrame;
    for (int n = 1; n <= FriendCount; n++) {
        if (PlayState[Followers + n] <= 0) continue;
        int k = (int)PlayState[Followers + n];
        if (k < 1 || k > FriendCount) continue;
        float& fx = PlayState[FriendX + k];
        float& fy = PlayState[FriendY + k];
        DrawImg(ImgTiles, fx, fy, frame);
        count += 1;
        int point = TrailLength - TrailStep * n;
        fx -= (fx - TrailX[point]) / 4;
        fy -= (fy - TrailY[point]) / 4;
        if (n > 1 && PlayState[Followers + n - 1] < 1) {
            PlayState[Followers + n - 1] = PlayState[Followers + n];
            PlayState[Followers + n] = 0;
        }
    }
    PlayState[FollowerCount] = (float)count;
}

// Friends no follower place holds drop down out of sight. One still in the cave is put back at
// its cell by the next cave pass, so only the knocked-off ones are seen falling.
void MyGame::FallingFriends() {
    for (int k = 1; k <= FriendCount; k++) {
        bool following = false;
        for (int n = 1; n <= FriendCount; n++) following = following || (int)PlayState[Followers + n] == k;
        if (!following && PlayState[FriendY + k] < 3 * VirtualH) PlayState[FriendY + k] += FallSpeed;
    }
}

// Every chain pivot turns by its speed and the time scale, draws its pieces in the world's
// pattern, and each piece kills the player and knocks followers off on contact. In a still tick
// the chains are only drawn.
void MyGame::Chains(PlayView& v) {
    int W = CaveW(), H = CaveH(), world = World(), base = FramesPerWorld * world;
    float T = PlayState[TileSize], s = PlayState[DrawScale];
    for (int x = 0; x < W; x++)
        for (int y = 0; y < H; y++) {
            float* cell = CellAt(x, y, LiveRows);
            if ((int)cell[CellCode] != TileChain) continue;
            float sx = std::trunc(v.ox + x * T), sy = std::trunc(v.oy + y * T);
            if (!v.still) cell[CellAngle] = Mod(cell[CellAngle] + cell[CellTurn] * TimeScale, 360);
            float a = cell[CellAngle];
            int n = (int)cell[CellPieces];
            for (int i = 0; i < n; i++) {
                int fA = base + (i + x + y) % FramesPerWorld, fB = base + (x + y) % FramesPerWorld;
                float qx, qy;
                if (world == 0) {
                    // A chain turning about the pivot: a soft glow behind each piece.
                    qx = sx + 0.75f * T * i * Sin(a);
                    qy = sy - 0.75f * T * i * Cos(a);
                    SetRot(-a);
                    Alpha(0.5f);
                    SetSize(1.5f * s);
                    DrawImg(ImgObjects, qx, qy, fB);
                    SetRot(2 * a);
                    Alpha(0.9f);
                    SetSize(0.75f * s);
                } else if (world == 1) {
                    // A column rising and falling through the pivot.
                    qx = sx;
                    qy = sy - n * T * Cos(a) + i * T;
                    SetRot(-a);
                    Alpha(1);
                    SetSize(s);
                } else {
                    // An arc of pieces circling the pivot.
                    qx = sx + 0.75f * T * n * Sin(12.0f * i + a);
                    qy = sy - 0.75f * T * n * Cos(12.0f * i + a);
                    SetRot((16 * i + a) * 3);
                    Alpha(1);
                    SetSize(1.5f * s);
                }
                DrawImg(ImgObjects, qx, qy, fA);
                if (!v.still) ChainPiece(v, qx, qy);
            }
        }
}

void MyGame::ChainPiece(PlayView& v, float qx, float qy) {
    float reach = ChainReach * PlayState[TileSize];
    if (std::fabs(qx - v.px) < reach && std::fabs(qy - v.py) < reach) v.contact = true;
    if (PlayState[LandTimer] >= 1) return;
    for (int m = 1; m <= FriendCount; m++) {
        if (PlayState[Followers + m] <= 0) continue;
        int k = (int)PlayState[Followers + m];
        if (k < 1 || k > FriendCount) continue;
        if (std::fabs(PlayState[FriendX + k] - qx) < reach && std::fabs(PlayState[FriendY + k] - qy) < reach) {
            PlayState[Followers + m] = -1;
            PlaySFX(SfxKnockedOff);
        }
    }
}
