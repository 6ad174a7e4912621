// The scene from above on a canvas: x to the right, z up the screen. The
// view stays put while the player walks about its middle and moves on when
// they near its edge, so that walking shows on the canvas.

const COLORS = {
  ground: '#f4f7fb', groundEdge: '#c8d3e0', grid: '#e3e9f1', volume: '#3a9fbf', path: '#8a6a44',
  player: '#1f5fbf', horse: '#8b5a2b', carriage: '#6b4423', enemy: '#c0392b', dead: '#9a9a9a',
  final: '#2e8b57', shot: '#222', group: '#c0392b', bottle: '#7d3c98', train: '#34495e', camera: 'rgba(240, 180, 0, 0.18)',
  food: '#e67e22', drink: '#2e86c1', money: '#d4ac0d', item: '#7f8c8d', selected: '#ff00aa',
};
const PICKUP_LETTERS = { food: 'F', drink: 'D', money: '$', item: 'I' };
// Pixels from an item within which a click picks it.
const PICK_RADIUS = 12;

export function pickupSort(item) {
  if (item.pickerType === 'Hunger') return 'food';
  if (item.pickerType === 'Thirst') return 'drink';
  if (item.pickerType === 'Money') return 'money';
  return 'item';
}

export class WorldView {
  constructor(canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d');
    this.scale = 12; // pixels a metre
    this.center = null;
    this.scene = null;
    this.state = null;
    this.selected = null;
    this.mouse = null;
    new ResizeObserver(() => this.draw()).observe(canvas);
  }

  toScreen(x, z) {
    return [this.width / 2 + (x - this.center[0]) * this.scale, this.height / 2 - (z - this.center[1]) * this.scale];
  }

  toWorld(px, py) {
    return [this.center[0] + (px - this.width / 2) / this.scale, this.center[1] - (py - this.height / 2) / this.scale];
  }

  zoom(factor) {
    this.scale = Math.max(0.5, Math.min(80, this.scale * factor));
    this.draw();
  }

  show(state) {
    this.state = state;
    const player = state.world.items.find((i) => i.kind === 'player');
    if (state.scene !== this.scene || !this.center) {
      this.scene = state.scene;
      this.center = player ? [player.x, player.z] : this.middleOfTheGround(state.world.ground);
    } else if (player) {
      this.keepInView(player);
    }
    this.draw();
  }

  middleOfTheGround(ground) {
    if (!ground.length) return [0, 0];
    const g = ground[0];
    return [(g.min[0] + g.max[0]) / 2, (g.min[1] + g.max[1]) / 2];
  }

  keepInView(player) {
    const [px, py] = this.toScreen(player.x, player.z);
    const marginX = this.width * 0.2, marginY = this.height * 0.2;
    if (px < marginX || px > this.width - marginX || py < marginY || py > this.height - marginY)
      this.center = [player.x, player.z];
  }

  // The object drawn nearest to a point of the canvas, within a few pixels.
  pick(px, py) {
    if (!this.state) return null;
    let best = null, bestDistance = PICK_RADIUS;
    for (const item of this.state.world.items) {
      const [x, y] = this.toScreen(item.x, item.z);
      const d = Math.hypot(x - px, y - py);
      if (d <= bestDistance) [best, bestDistance] = [item, d];
    }
    if (best) return best;
    const [wx, wz] = this.toWorld(px, py);
    return this.state.world.volumes.find((v) => inside(v, wx, wz)) ?? null;
  }

  draw() {
    const ratio = window.devicePixelRatio || 1;
    this.width = this.canvas.clientWidth;
    this.height = this.canvas.clientHeight;
    if (this.canvas.width !== Math.round(this.width * ratio)) this.canvas.width = Math.round(this.width * ratio);
    if (this.canvas.height !== Math.round(this.height * ratio)) this.canvas.height = Math.round(this.height * ratio);
    const c = this.context;
    c.setTransform(ratio, 0, 0, ratio, 0, 0);
    c.fillStyle = '#dfe6ee';
    c.fillRect(0, 0, this.width, this.height);
    if (!this.state || !this.center) return;
    const w = this.state.world;
    for (const g of w.ground) this.drawGround(g);
    this.drawGrid();
    if (w.camera) this.drawCamera(w.camera);
    for (const v of w.volumes) this.drawVolume(v);
    for (const p of w.paths) this.drawPath(p);
    const order = ['group', 'final', 'bottle', 'pickup', 'carriage', 'train', 'horse', 'enemy', 'shot', 'player'];
    const items = [...w.items].sort((a, b) => order.indexOf(a.kind) - order.indexOf(b.kind));
    for (const item of items) this.drawItem(item);
    if (this.mouse) this.drawAim(this.mouse);
  }

  drawGround(g) {
    const [x0, y0] = this.toScreen(g.min[0], g.max[1]);
    const [x1, y1] = this.toScreen(g.max[0], g.min[1]);
    const c = this.context;
    c.fillStyle = COLORS.ground;
    c.fillRect(x0, y0, x1 - x0, y1 - y0);
    c.strokeStyle = COLORS.groundEdge;
    c.strokeRect(x0, y0, x1 - x0, y1 - y0);
  }

  drawGrid() {
    const step = this.scale >= 4 ? 10 : 100;
    const [left, top] = this.toWorld(0, 0);
    const [right, bottom] = this.toWorld(this.width, this.height);
    const c = this.context;
    c.strokeStyle = COLORS.grid;
    c.lineWidth = 1;
    c.beginPath();
    for (let x = Math.ceil(left / step) * step; x <= right; x += step) {
      const [px] = this.toScreen(x, 0);
      c.moveTo(px, 0);
      c.lineTo(px, this.height);
    }
    for (let z = Math.ceil(bottom / step) * step; z <= top; z += step) {
      const [, py] = this.toScreen(0, z);
      c.moveTo(0, py);
      c.lineTo(this.width, py);
    }
    c.stroke();
  }

  drawCamera(camera) {
    const [x, y] = this.toScreen(camera.x, camera.z);
    const reach = 60 * this.scale;
    const facing = (90 - camera.yaw) * Math.PI / 180; // yaw 0 looks along +z, up the screen
    const half = camera.fov * Math.PI / 360;
    const c = this.context;
    c.fillStyle = COLORS.camera;
    c.beginPath();
    c.moveTo(x, y);
    c.arc(x, y, reach, -facing - half, -facing + half);
    c.closePath();
    c.fill();
  }

  drawVolume(v) {
    const c = this.context;
    c.save();
    c.setLineDash([4, 3]);
    c.strokeStyle = v.id === this.selected ? COLORS.selected : COLORS.volume;
    c.beginPath();
    if (v.box) {
      v.box.forEach(([x, z], i) => (i ? c.lineTo(...this.toScreen(x, z)) : c.moveTo(...this.toScreen(x, z))));
      c.closePath();
    } else {
      const [x, y] = this.toScreen(v.circle[0], v.circle[1]);
      c.arc(x, y, Math.max(1, v.circle[2] * this.scale), 0, 2 * Math.PI);
    }
    c.stroke();
    c.restore();
  }

  drawPath(p) {
    const c = this.context;
    c.strokeStyle = COLORS.path;
    c.lineWidth = 2;
    c.beginPath();
    p.points.forEach(([x, z], i) => (i ? c.lineTo(...this.toScreen(x, z)) : c.moveTo(...this.toScreen(x, z))));
    if (p.closed) c.closePath();
    c.stroke();
    c.lineWidth = 1;
  }

  drawItem(item) {
    const c = this.context;
    const [x, y] = this.toScreen(item.x, item.z);
    const r = Math.max(3, 0.5 * this.scale);
    switch (item.kind) {
      case 'player':
        this.canvas.dataset.playerX = Math.round(x);
        this.canvas.dataset.playerY = Math.round(y);
        this.disc(x, y, r * 1.2, item.isDead ? COLORS.dead : COLORS.player);
        this.facing(x, y, item.yaw, r * 2.4, COLORS.player);
        this.healthBar(x, y - r * 2, item.health, item.maxHealth);
        break;
      case 'enemy': {
        const dead = item.isDead || item.health <= 0;
        this.disc(x, y, r, dead ? COLORS.dead : COLORS.enemy);
        this.facing(x, y, item.yaw, r * 1.8, dead ? COLORS.dead : COLORS.enemy);
        if (!dead) this.healthBar(x, y - r * 1.8, item.health, item.maxHealth ?? 100);
        break;
      }
      case 'horse':
        c.fillStyle = COLORS.horse;
        c.beginPath();
        c.ellipse(x, y, r * 1.6, r * 0.9, (item.yaw * Math.PI) / 180, 0, 2 * Math.PI);
        c.fill();
        this.label(item.rider ? 'ridden' : 'horse', x, y + r * 2.2);
        break;
      case 'carriage':
      case 'train':
        c.fillStyle = item.kind === 'train' ? COLORS.train : COLORS.carriage;
        c.fillRect(x - r * 1.5, y - r, r * 3, r * 2);
        this.label(item.name, x, y + r * 2.2);
        break;
      case 'pickup': {
        const sort = pickupSort(item);
        this.disc(x, y, r * 0.8, COLORS[sort]);
        c.fillStyle = '#fff';
        c.font = `bold ${Math.max(8, r)}px sans-serif`;
        c.textAlign = 'center';
        c.textBaseline = 'middle';
        c.fillText(PICKUP_LETTERS[sort], x, y + 0.5);
        break;
      }
      case 'final':
        c.strokeStyle = COLORS.final;
        c.lineWidth = 3;
        c.beginPath();
        c.arc(x, y, r * 2, 0, 2 * Math.PI);
        c.stroke();
        c.lineWidth = 1;
        this.disc(x, y, r * 0.6, COLORS.final);
        this.label(item.name, x, y + r * 3.2);
        break;
      case 'group':
        c.save();
        c.setLineDash([2, 4]);
        c.strokeStyle = COLORS.group;
        c.beginPath();
        c.arc(x, y, Math.max(r, (item.m_GroupRadius ?? 5) * this.scale), 0, 2 * Math.PI);
        c.stroke();
        c.restore();
        break;
      case 'bottle':
        c.fillStyle = COLORS.bottle;
        c.fillRect(x - 2, y - 2, 4, 4);
        break;
      default:
        this.disc(x, y, 2, COLORS.shot);
    }
    if (item.id === this.selected) {
      c.strokeStyle = COLORS.selected;
      c.lineWidth = 2;
      c.beginPath();
      c.arc(x, y, r * 2.6, 0, 2 * Math.PI);
      c.stroke();
      c.lineWidth = 1;
    }
  }

  disc(x, y, r, color) {
    const c = this.context;
    c.fillStyle = color;
    c.beginPath();
    c.arc(x, y, r, 0, 2 * Math.PI);
    c.fill();
  }

  facing(x, y, yaw, length, color) {
    const a = (yaw * Math.PI) / 180;
    const c = this.context;
    c.strokeStyle = color;
    c.lineWidth = 2;
    c.beginPath();
    c.moveTo(x, y);
    c.lineTo(x + Math.sin(a) * length, y - Math.cos(a) * length);
    c.stroke();
    c.lineWidth = 1;
  }

  healthBar(x, y, health, max) {
    const c = this.context;
    const share = Math.max(0, Math.min(1, health / (max || 100)));
    c.fillStyle = '#333';
    c.fillRect(x - 12, y - 2, 24, 4);
    c.fillStyle = share > 0.3 ? '#27ae60' : '#e74c3c';
    c.fillRect(x - 12, y - 2, 24 * share, 4);
  }

  label(text, x, y) {
    const c = this.context;
    c.fillStyle = '#333';
    c.font = '11px sans-serif';
    c.textAlign = 'center';
    c.textBaseline = 'top';
    c.fillText(text, x, y);
  }

  drawAim([px, py]) {
    const c = this.context;
    c.strokeStyle = '#555';
    c.beginPath();
    c.arc(px, py, 6, 0, 2 * Math.PI);
    c.moveTo(px - 10, py);
    c.lineTo(px + 10, py);
    c.moveTo(px, py - 10);
    c.lineTo(px, py + 10);
    c.stroke();
  }
}

function inside(volume, x, z) {
  if (volume.circle) return Math.hypot(x - volume.circle[0], z - volume.circle[1]) <= volume.circle[2];
  // A convex footprint: the point lies on the same side of every edge.
  let sign = 0;
  for (let i = 0; i < volume.box.length; i++) {
    const [ax, az] = volume.box[i];
    const [bx, bz] = volume.box[(i + 1) % volume.box.length];
    const cross = Math.sign((bx - ax) * (z - az) - (bz - az) * (x - ax));
    if (cross !== 0 && sign !== 0 && cross !== sign) return false;
    if (cross !== 0) sign = cross;
  }
  return true;
}
